/*
 * Checks the access authority built from a manifest map and a set of grants, and which verdict
 * decide gives a request depending on its command name, origin kind, document address and window
 * label. The request helper builds the requests. The group command names come from the command
 * group tables. Grants are either empty or are resolved from capabilities by resolve_capabilities
 * before build_access_authority takes them. Other cases cover how permission identifiers resolve,
 * that a set naming itself is an error, and how wildcard patterns match whole texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access_tables.h"
#include "vitrine/acl.h"

namespace quorvane {
namespace {

using vitrine::OriginKind;
using vitrine::Verdict;

// Default document address for remote requests, which matches the remote test grant's pattern
// because its "*" covers the trailing "workspace".
constexpr const char* site_page = "https://quorvane.app/workspace";

// Uses the same label for window and web view, so a test varies one label only; the defaults
// describe a remote page in window "main".
vitrine::CommandRequest request(std::string_view command, OriginKind kind = OriginKind::Remote,
                                std::string_view url = site_page, std::string_view window = "main") {
  return vitrine::CommandRequest{.command = command,
                                 .origin = {.kind = kind, .document_url = url},
                                 .window_label = window,
                                 .webview_label = window};
}

// Gives every command of every group by its full name, formed by group_command_name from the table
// key and the bare command, in table order.
std::vector<std::string> all_group_commands() {
  std::vector<std::string> names;
  for (const CommandGroupTable& table : command_group_tables()) {
    for (std::string_view command : table.commands) names.push_back(vitrine::group_command_name(table.key, command));
  }
  return names;
}

TEST(AccessAuthority, EmptyGrantsRefuseEveryGroupCommandFromEveryOrigin) {
  const auto authority = vitrine::build_access_authority(build_manifest_map(), vitrine::AccessGrants{});
  const auto names = all_group_commands();
  // The count pins the size of the command tables, so adding or removing a group command means
  // changing this number.
  ASSERT_EQ(names.size(), 163u);
  for (const std::string& name : names) {
    // With no grant, neither a remote page nor the built-in origin may call any group command,
    // because group commands never fall back to the application.
    EXPECT_EQ(authority.decide(request(name)).verdict, Verdict::NotAllowed) << name;
    EXPECT_EQ(authority.decide(request(name, OriginKind::Local, "vitrine://localhost/")).verdict, Verdict::NotAllowed)
        << name;
  }
}

TEST(AccessAuthority, CommandsOutsideTheGroupsGoToTheApplicationOnlyFromTheBuiltInOrigin) {
  const auto authority = vitrine::build_access_authority(build_manifest_map(), vitrine::AccessGrants{});
  // None of these is a group command: a plain name, an unknown group, an empty group, a missing
  // bar, a missing group and the empty string. Remote pages are refused, but the local origin gets
  // ApplicationOwned while no application rules are declared.
  for (const char* name : {"greet", "plugin:unknown|run", "plugin:|title", "plugin:window", "window|title", ""}) {
    EXPECT_EQ(authority.decide(request(name)).verdict, Verdict::NotAllowed) << name;
    EXPECT_EQ(authority.decide(request(name, OriginKind::Local)).verdict, Verdict::ApplicationOwned) << name;
  }
  // A group command with a name the group does not have is still the group's.
  EXPECT_EQ(authority.decide(request("plugin:window|no_such_command", OriginKind::Local)).verdict, Verdict::NotAllowed);

  // Declaring application rules takes that fallback away, so the same local "greet" request is
  // then refused.
  vitrine::AccessGrants declared;
  declared.app_rules_declared = true;
  const auto strict = vitrine::build_access_authority(build_manifest_map(), std::move(declared));
  EXPECT_EQ(strict.decide(request("greet", OriginKind::Local)).verdict, Verdict::NotAllowed);
}

TEST(AccessAuthority, IsGroupCommandNeedsPluginPrefixBarAndAKnownGroup) {
  const auto authority = vitrine::build_access_authority(build_manifest_map(), vitrine::AccessGrants{});
  EXPECT_TRUE(authority.is_group_command("plugin:window|title"));
  EXPECT_TRUE(authority.is_group_command("plugin:tray|new"));  // described, though no handler answers it
  // Group names must match whole, so a longer or shorter name is unknown, the "plugin:" prefix is
  // case-sensitive, and a space cannot stand in for the bar.
  EXPECT_FALSE(authority.is_group_command("plugin:windows|title"));
  EXPECT_FALSE(authority.is_group_command("plugin:win|title"));
  EXPECT_FALSE(authority.is_group_command("Plugin:window|title"));
  EXPECT_FALSE(authority.is_group_command("plugin:window title"));
}

// A test grant for the built-in origin's window "main": one allow entry, one
// deny entry and one default set. The deny entry wins over the default set.
vitrine::AccessAuthority authority_with_test_grant() {
  const vitrine::ManifestMap manifests = build_manifest_map();
  // Identifiers take the form core:<group>:<entry>, and the window group's allow-set-title grants
  // only the bare command set_title, as the cases below show.
  vitrine::Capability local{
      .identifier = "test-local",
      .target = {.origin = OriginKind::Local, .remote_urls = {}, .windows = {"main"}, .webviews = {}},
      .permissions = {"core:window:allow-set-title", "core:event:deny-emit", "core:event:default"}};
  // Remote capability for any window, but only for pages whose address matches the pattern; it
  // grants the window group's title command alone.
  vitrine::Capability remote{.identifier = "test-remote",
                             .target = {.origin = OriginKind::Remote,
                                        .remote_urls = {"https://quorvane.app/*"},
                                        .windows = {"*"},
                                        .webviews = {}},
                             .permissions = {"core:window:allow-title"}};
  auto grants = vitrine::resolve_capabilities(manifests, {local, remote});
  // A resolve error marks the test failed with its text instead of stopping the helper here.
  if (grants.has_error()) ADD_FAILURE() << grants.error().text();
  return vitrine::build_access_authority(build_manifest_map(), std::move(grants).value());
}

// One request and the verdict it must get; url becomes the document address and window becomes
// both labels.
struct Case {
  const char* command;
  OriginKind origin;
  const char* url;
  const char* window;
  Verdict verdict;
};

TEST(AccessAuthority, TestGrantLetsThroughExactlyWhatItNames) {
  const auto authority = authority_with_test_grant();
  const char* builtin = "vitrine://localhost/index.html";
  // Address patterns compare whole texts, so a host with more text after it or an http address
  // does not match, while the site's root address matches because "*" may stand for nothing.
  const Case cases[] = {
      // The allow entry: exactly its command, for its window.
      {"plugin:window|set_title", OriginKind::Local, builtin, "main", Verdict::Allowed},
      {"plugin:window|set_title", OriginKind::Local, builtin, "other", Verdict::NotAllowed},
      {"plugin:window|set_title_bar_style", OriginKind::Local, builtin, "main", Verdict::NotAllowed},
      {"plugin:window|title", OriginKind::Local, builtin, "main", Verdict::NotAllowed},
      {"plugin:window|set_title", OriginKind::Remote, site_page, "main", Verdict::NotAllowed},
      // The default set: every member, except what the deny entry takes away.
      {"plugin:event|listen", OriginKind::Local, builtin, "main", Verdict::Allowed},
      {"plugin:event|unlisten", OriginKind::Local, builtin, "main", Verdict::Allowed},
      {"plugin:event|emit_to", OriginKind::Local, builtin, "main", Verdict::Allowed},
      {"plugin:event|emit", OriginKind::Local, builtin, "main", Verdict::NotAllowed},
      {"plugin:event|listen", OriginKind::Remote, site_page, "main", Verdict::NotAllowed},
      // Ungranted commands of other groups stay refused.
      {"plugin:app|version", OriginKind::Local, builtin, "main", Verdict::NotAllowed},
      {"plugin:menu|new", OriginKind::Local, builtin, "main", Verdict::NotAllowed},
      // The remote grant: its command, from matching addresses only.
      {"plugin:window|title", OriginKind::Remote, site_page, "main", Verdict::Allowed},
      {"plugin:window|title", OriginKind::Remote, "https://quorvane.app/", "any", Verdict::Allowed},
      {"plugin:window|title", OriginKind::Remote, "https://quorvane.app.evil.example/", "main", Verdict::NotAllowed},
      {"plugin:window|title", OriginKind::Remote, "http://quorvane.app/", "main", Verdict::NotAllowed},
      {"plugin:window|set_title", OriginKind::Remote, site_page, "main", Verdict::NotAllowed},
  };
  for (const Case& c : cases) {
    const auto decision = authority.decide(request(c.command, c.origin, c.url, c.window));
    EXPECT_EQ(decision.verdict, c.verdict) << c.command << " from " << c.url << " in " << c.window;
    // Every allowed decision must point at the grant that let it through; refused decisions are
    // not checked for one.
    if (decision.verdict == Verdict::Allowed) {
      EXPECT_NE(decision.grant, nullptr) << c.command;
    }
  }
}

TEST(AccessAuthority, CoreDefaultResolvesEveryGroupsDefaultSet) {
  const vitrine::ManifestMap manifests = build_manifest_map();
  // core:default names the core manifest's default set, and by the count below that set takes in
  // every group's default set.
  vitrine::Capability capability{
      .identifier = "all-defaults",
      .target = {.origin = OriginKind::Local, .remote_urls = {}, .windows = {"main"}, .webviews = {}},
      .permissions = {"core:default"}};
  auto grants = vitrine::resolve_capabilities(manifests, {capability});
  ASSERT_TRUE(grants.has_value()) << grants.error().text();
  std::size_t expected = 0;
  // The allowed entries must number the sum of every table's default set size; for example, two
  // groups with 3 and 4 defaults would give 7.
  for (const CommandGroupTable& table : command_group_tables()) expected += table.default_set.size();
  EXPECT_EQ(grants.value().allowed.size(), expected);
  EXPECT_TRUE(grants.value().denied.empty());
  const auto authority = vitrine::build_access_authority(build_manifest_map(), std::move(grants).value());
  EXPECT_EQ(authority.decide(request("plugin:window|title", OriginKind::Local)).verdict, Verdict::Allowed);
  EXPECT_EQ(authority.decide(request("plugin:app|vitrine_version", OriginKind::Local)).verdict, Verdict::Allowed);
  // set_title and webview_show lie outside the default sets, so core:default alone refuses them.
  EXPECT_EQ(authority.decide(request("plugin:window|set_title", OriginKind::Local)).verdict, Verdict::NotAllowed);
  EXPECT_EQ(authority.decide(request("plugin:webview|webview_show", OriginKind::Local)).verdict, Verdict::NotAllowed);
}

TEST(AccessAuthority, UnknownPermissionsAreErrors) {
  const vitrine::ManifestMap manifests = build_manifest_map();
  // An underscore where the entry name has a dash, an unknown group, no group, an empty entry, an
  // empty group and an unknown entry: any one of these makes resolution fail.
  for (const char* permission : {"core:window:allow-set_title", "core:windows:allow-title", "allow-title",
                                 "core:window:", ":allow-title", "core:window:nothing"}) {
    vitrine::Capability capability{.identifier = "bad", .target = {}, .permissions = {permission}};
    EXPECT_TRUE(vitrine::resolve_capabilities(manifests, {capability}).has_error()) << permission;
  }
}

TEST(AccessAuthority, SetsThatNameThemselvesAreErrorsNotEndlessLoops) {
  vitrine::ManifestMap manifests;
  vitrine::PermissionManifest looping;
  // The default set names "a", and "a" names loop:default again, so resolution must find the cycle
  // and fail instead of expanding it forever.
  looping.default_set = vitrine::PermissionGroup{.identifier = "default", .description = "", .members = {"a"}};
  (void)looping.further_sets.insert("a", {.identifier = "a", .description = "", .members = {"loop:default"}});
  (void)vitrine::insert_manifest(manifests, "loop", std::move(looping));
  vitrine::Capability capability{.identifier = "loop", .target = {}, .permissions = {"loop:default"}};
  EXPECT_TRUE(vitrine::resolve_capabilities(manifests, {capability}).has_error());
}

TEST(AccessAuthority, PatternsMatchWholeTexts) {
  struct P {
    const char* pattern;
    const char* text;
    bool matches;
  };
  // "*" matches any run of characters, including none, and the pattern must cover the whole text.
  // "a*b*c" fails on "aXbYc!" because of the trailing "!", and an empty pattern matches only the
  // empty text.
  const P cases[] = {
      {"main", "main", true},
      {"main", "mains", false},
      {"main", "mai", false},
      {"*", "", true},
      {"*", "anything", true},
      {"https://a/*", "https://a/", true},
      {"https://a/*", "https://a", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYc!", false},
      {"", "", true},
      {"", "x", false},
      {"**", "x", true},
  };
  for (const P& c : cases)
    EXPECT_EQ(vitrine::matches_pattern(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
}

}  // namespace
}  // namespace quorvane
