/*
 * Checks the access tables that build_manifest_map produces: which group keys exist and in what
 * order a walk yields them, how many entries and default-set members each group has, the allow and
 * deny pair each command yields, lookup by whole identifier, and which identifiers occur in more
 * than one group. Every test reads one map, built once through manifests(). manifest() turns an
 * unknown key into a recorded failure plus an empty-constructed manifest, so the test goes on
 * instead of dereferencing null. The expected values are literal tables here, so any change to the
 * generated tables must be matched in them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "access_tables.h"
#include "vitrine/acl.h"

namespace quorvane {
namespace {

using Strings = std::vector<std::string>;

const vitrine::ManifestMap& manifests() {
  // A function-local static is built on the first call and then shared by every test. The tests
  // only read it.
  static const vitrine::ManifestMap map = build_manifest_map();
  return map;
}

// On a miss this records a non-fatal failure and returns a reference to a default-constructed
// static manifest. Later checks in the same test then fail on its contents rather than crashing.
const vitrine::PermissionManifest& manifest(const std::string& key) {
  const vitrine::PermissionManifest* found = manifests().find(key);
  if (found == nullptr) ADD_FAILURE() << "no manifest " << key;
  static const vitrine::PermissionManifest none;
  return found != nullptr ? *found : none;
}

// Keeps the identifiers in the entry map's own walk order, which the ordering tests compare
// against literal lists.
Strings entry_identifiers(const vitrine::PermissionManifest& m) {
  Strings ids;
  for (const auto& [key, entry] : m.entries) ids.push_back(key);
  return ids;
}

// "core" comes first because a string sorts before every longer string it is a prefix of, such as
// "core:app".
TEST(AccessTables, ManifestMapWalksInKeyOrder) {
  Strings keys;
  for (const auto& [key, m] : manifests()) keys.push_back(key);
  EXPECT_EQ(keys, (Strings{"core", "core:app", "core:event", "core:image", "core:menu", "core:path", "core:resources",
                           "core:tray", "core:webview", "core:window"}));
}

// One row of expectations: the number of commands in the group and the size of its default set.
struct GroupCounts {
  const char* key;
  std::size_t commands;
  std::size_t default_members;
};

// Each command yields one allow and one deny entry. For example, core:window has 78 commands and
// so 156 entries. Across the table, 0+15+4+5+22+8+1+12+18+78 gives 163 commands and 326 entries.
TEST(AccessTables, EachGroupHasTwoEntriesPerCommandAndItsDefaultSetSize) {
  const GroupCounts expected[] = {
      {"core", 0, 9},          {"core:app", 15, 8},     {"core:event", 4, 4},     {"core:image", 5, 5},
      {"core:menu", 22, 22},   {"core:path", 8, 8},     {"core:resources", 1, 1}, {"core:tray", 12, 12},
      {"core:webview", 18, 4}, {"core:window", 78, 28},
  };
  std::size_t commands = 0;
  std::size_t entries = 0;
  for (const GroupCounts& group : expected) {
    const auto& m = manifest(group.key);
    EXPECT_EQ(m.entries.size(), 2 * group.commands) << group.key;
    // An ASSERT is used here because the following lines dereference default_set.
    ASSERT_TRUE(m.default_set.has_value()) << group.key;
    EXPECT_EQ(m.default_set->members.size(), group.default_members) << group.key;
    EXPECT_EQ(m.default_set->identifier, "default") << group.key;
    EXPECT_TRUE(m.default_set->description.empty()) << group.key;
    // Each group is expected to have the default set as its only set.
    EXPECT_TRUE(m.further_sets.empty()) << group.key;
    commands += group.commands;
    entries += m.entries.size();
  }
  EXPECT_EQ(commands, 163u);
  EXPECT_EQ(entries, 326u);
}

// Every entry follows from one command by the identifier rule, and walking a
// group yields all allow entries, then all deny entries, each ascending.
TEST(AccessTables, EntriesFollowTheIdentifierRuleInMapOrder) {
  std::size_t all_commands = 0;
  for (const auto& [key, m] : manifests()) {
    Strings allows;
    Strings denies;
    for (const auto& [id, entry] : m.entries) {
      EXPECT_EQ(id, entry.identifier);
      EXPECT_FALSE(entry.description.has_value()) << id;
      // An identifier that does not start with "allow-" must start with "deny-". The ASSERT below
      // stops the test on anything else.
      if (id.rfind("allow-", 0) == 0) {
        ASSERT_EQ(entry.allowed_commands.size(), 1u) << id;
        EXPECT_TRUE(entry.denied_commands.empty()) << id;
        // A non-empty denies list at this point would mean a deny entry was walked before this
        // allow entry. This check is what enforces all allows before all denies.
        EXPECT_TRUE(denies.empty()) << "allow entry after a deny entry: " << id;
        EXPECT_TRUE(vitrine::is_group_command_name(entry.allowed_commands[0])) << id;
        // The identifier must be exactly what the rule builds from the command, so the key, the
        // stored identifier and the command all agree.
        EXPECT_EQ(vitrine::permission_identifier("allow-", entry.allowed_commands[0]), id);
        allows.push_back(entry.allowed_commands[0]);
      } else {
        ASSERT_EQ(id.rfind("deny-", 0), 0u) << id;
        ASSERT_EQ(entry.denied_commands.size(), 1u) << id;
        EXPECT_TRUE(entry.allowed_commands.empty()) << id;
        EXPECT_EQ(vitrine::permission_identifier("deny-", entry.denied_commands[0]), id);
        denies.push_back(entry.denied_commands[0]);
      }
    }
    // The lists match only if both sides name the same commands in the same order. That rules out
    // a command with only one entry, or with two entries on the same side.
    EXPECT_EQ(allows, denies) << key << ": every command has exactly its two entries";
    // Only the allows are checked for order; the denies equal them, so they are sorted too.
    EXPECT_TRUE(std::is_sorted(allows.begin(), allows.end())) << key;
    all_commands += allows.size();
  }
  EXPECT_EQ(all_commands, 163u);
}

TEST(AccessTables, FirstAndLastEntriesOfEachGroup) {
  struct Ends {
    const char* key;
    const char* first;
    const char* last_allow;
    const char* first_deny;
    const char* last;
  };
  const Ends expected[] = {
      {"core:app", "allow-app-hide", "allow-vitrine-version", "deny-app-hide", "deny-vitrine-version"},
      {"core:event", "allow-emit", "allow-unlisten", "deny-emit", "deny-unlisten"},
      {"core:image", "allow-from-bytes", "allow-size", "deny-from-bytes", "deny-size"},
      {"core:menu", "allow-append", "allow-text", "deny-append", "deny-text"},
      {"core:path", "allow-basename", "allow-resolve-directory", "deny-basename", "deny-resolve-directory"},
      {"core:resources", "allow-close", "allow-close", "deny-close", "deny-close"},
      {"core:tray", "allow-get-by-id", "allow-set-visible", "deny-get-by-id", "deny-set-visible"},
      {"core:webview", "allow-clear-all-browsing-data", "allow-webview-size", "deny-clear-all-browsing-data",
       "deny-webview-size"},
      {"core:window", "allow-activity-name", "allow-unminimize", "deny-activity-name", "deny-unminimize"},
  };
  for (const Ends& group : expected) {
    const Strings ids = entry_identifiers(manifest(group.key));
    ASSERT_FALSE(ids.empty()) << group.key;
    // Entries come in pairs, so half is the index of the first deny. For core:resources there are
    // 2 entries, half is 1, and the first and last allow are the same entry. Groups with no
    // entries are absent from the table, and the ASSERT above guards half - 1 against underflow.
    const std::size_t half = ids.size() / 2;
    EXPECT_EQ(ids.front(), group.first) << group.key;
    EXPECT_EQ(ids[half - 1], group.last_allow) << group.key;
    EXPECT_EQ(ids[half], group.first_deny) << group.key;
    EXPECT_EQ(ids.back(), group.last) << group.key;
  }
}

// "allow-emit" precedes "allow-emit-to", which precedes "allow-listen", because a prefix sorts
// directly before its extensions.
TEST(AccessTables, PrefixIdentifiersSortDirectlyBeforeTheirLongerNeighbours) {
  const Strings events = entry_identifiers(manifest("core:event"));
  EXPECT_EQ(events, (Strings{"allow-emit", "allow-emit-to", "allow-listen", "allow-unlisten", "deny-emit",
                             "deny-emit-to", "deny-listen", "deny-unlisten"}));
}

// The members are compared as whole vectors, so their order matters, not just which members
// appear.
TEST(AccessTables, DefaultSetsKeepTheirStoredOrder) {
  struct Expected {
    const char* key;
    Strings members;
  };
  const Expected expected[] = {
      {"core",
       {"core:path:default", "core:event:default", "core:window:default", "core:webview:default", "core:app:default",
        "core:image:default", "core:resources:default", "core:menu:default", "core:tray:default"}},
      {"core:app",
       {"allow-version", "allow-name", "allow-vitrine-version", "allow-identifier", "allow-bundle-type",
        "allow-register-listener", "allow-remove-listener", "allow-supports-multiple-windows"}},
      {"core:event", {"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"}},
      {"core:image", {"allow-new", "allow-from-bytes", "allow-from-path", "allow-rgba", "allow-size"}},
      {"core:menu",
       {"allow-new",
        "allow-append",
        "allow-prepend",
        "allow-insert",
        "allow-remove",
        "allow-remove-at",
        "allow-items",
        "allow-get",
        "allow-popup",
        "allow-create-default",
        "allow-set-as-app-menu",
        "allow-set-as-window-menu",
        "allow-text",
        "allow-set-text",
        "allow-is-enabled",
        "allow-set-enabled",
        "allow-set-accelerator",
        "allow-set-as-windows-menu-for-nsapp",
        "allow-set-as-help-menu-for-nsapp",
        "allow-is-checked",
        "allow-set-checked",
        "allow-set-icon"}},
      {"core:path",
       {"allow-resolve-directory", "allow-resolve", "allow-normalize", "allow-join", "allow-dirname", "allow-extname",
        "allow-basename", "allow-is-absolute"}},
      {"core:resources", {"allow-close"}},
      {"core:tray",
       {"allow-new", "allow-get-by-id", "allow-remove-by-id", "allow-set-icon", "allow-set-menu", "allow-set-tooltip",
        "allow-set-title", "allow-set-visible", "allow-set-temp-dir-path", "allow-set-icon-as-template",
        "allow-set-icon-with-as-template", "allow-set-show-menu-on-left-click"}},
      {"core:webview",
       {"allow-get-all-webviews", "allow-webview-position", "allow-webview-size", "allow-internal-toggle-devtools"}},
      {"core:window", {"allow-get-all-windows",    "allow-scale-factor",
                       "allow-inner-position",     "allow-outer-position",
                       "allow-inner-size",         "allow-outer-size",
                       "allow-is-fullscreen",      "allow-is-minimized",
                       "allow-is-maximized",       "allow-is-focused",
                       "allow-is-decorated",       "allow-is-resizable",
                       "allow-is-maximizable",     "allow-is-minimizable",
                       "allow-is-closable",        "allow-is-visible",
                       "allow-is-enabled",         "allow-title",
                       "allow-current-monitor",    "allow-primary-monitor",
                       "allow-monitor-from-point", "allow-available-monitors",
                       "allow-cursor-position",    "allow-theme",
                       "allow-is-always-on-top",   "allow-activity-name",
                       "allow-scene-identifier",   "allow-internal-toggle-maximize"}},
  };
  for (const Expected& group : expected) {
    const auto& m = manifest(group.key);
    ASSERT_TRUE(m.default_set.has_value()) << group.key;
    // The expected lists are in stored order, not sorted order; core:app, for example, lists
    // "allow-version" before "allow-name".
    EXPECT_EQ(m.default_set->members, group.members) << group.key;
  }
}

TEST(AccessTables, DefaultSetMembersNameAllowEntriesOfTheirOwnGroupOnce) {
  for (const auto& [key, m] : manifests()) {
    // core is skipped because its members name other groups' default sets, not entries of its own.
    if (key == "core") continue;
    const Strings& members = m.default_set->members;
    // The set collapses duplicates, so equal sizes mean no member repeats.
    EXPECT_EQ(std::set<std::string>(members.begin(), members.end()).size(), members.size()) << key;
    for (const std::string& member : members) {
      EXPECT_EQ(member.rfind("allow-", 0), 0u) << key << " " << member;
      // Each member must resolve to an allow entry of this same group.
      EXPECT_NE(m.entries.find(member), nullptr) << key << " " << member;
    }
  }
}

// core holds only its default set. The lookup of a set name among its entries must therefore find
// nothing.
TEST(AccessTables, CoreNamesEveryGroupsDefaultSetOnceAndHasNoEntries) {
  const auto& core = manifest("core");
  EXPECT_TRUE(core.entries.empty());
  EXPECT_EQ(core.entries.find("core:app:default"), nullptr);
  std::set<std::string> named;
  for (const std::string& member : core.default_set->members) {
    // The split is at the last colon, so "core:app:default" gives the group "core:app" and the
    // suffix "default".
    const auto colon = member.rfind(':');
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(member.substr(colon + 1), "default");
    const std::string group = member.substr(0, colon);
    EXPECT_NE(group, "core");
    EXPECT_NE(manifests().find(group), nullptr) << member;
    // insert(...).second is false for a group already seen, which flags a duplicate.
    EXPECT_TRUE(named.insert(group).second) << member;
  }
  // Nine is the number of groups other than core, so every one of them is named exactly once.
  EXPECT_EQ(named.size(), 9u);
}

struct Lookup {
  const char* manifest;
  const char* identifier;
  Strings allowed;
  Strings denied;
};

// These pairs include identifiers that are prefixes of one another ("allow-remove" and
// "allow-remove-at"). They show that find matches the whole key and returns that entry's own
// single command. Commands use underscores where identifiers use hyphens.
TEST(AccessTables, IdentifiersAreLookedUpWhole) {
  const Lookup lookups[] = {
      {"core:event", "allow-emit", {"emit"}, {}},
      {"core:event", "allow-emit-to", {"emit_to"}, {}},
      {"core:app", "allow-fetch-data-store-identifiers", {"fetch_data_store_identifiers"}, {}},
      {"core:app", "deny-version", {}, {"version"}},
      {"core:app", "allow-version", {"version"}, {}},
      {"core:app", "allow-vitrine-version", {"vitrine_version"}, {}},
      {"core:menu", "allow-remove-at", {"remove_at"}, {}},
      {"core:menu", "deny-remove-at", {}, {"remove_at"}},
      {"core:menu", "allow-remove", {"remove"}, {}},
      {"core:menu", "allow-set-as-window-menu", {"set_as_window_menu"}, {}},
      {"core:path", "allow-resolve", {"resolve"}, {}},
      {"core:tray", "allow-set-show-menu-on-left-click", {"set_show_menu_on_left_click"}, {}},
      {"core:tray", "deny-set-show-menu-on-left-click", {}, {"set_show_menu_on_left_click"}},
      {"core:tray", "allow-set-icon", {"set_icon"}, {}},
      {"core:webview", "allow-webview-size", {"webview_size"}, {}},
      {"core:webview", "allow-create-webview", {"create_webview"}, {}},
      {"core:window", "allow-set-visible-on-all-workspaces", {"set_visible_on_all_workspaces"}, {}},
      {"core:window", "deny-set-visible-on-all-workspaces", {}, {"set_visible_on_all_workspaces"}},
      {"core:window", "allow-set-focus", {"set_focus"}, {}},
      {"core:window", "allow-set-size", {"set_size"}, {}},
      {"core:window", "allow-set-title", {"set_title"}, {}},
      {"core:window", "allow-title", {"title"}, {}},
      {"core:window", "allow-maximize", {"maximize"}, {}},
      {"core:window", "allow-internal-toggle-maximize", {"internal_toggle_maximize"}, {}},
  };
  for (const Lookup& lookup : lookups) {
    const vitrine::PermissionEntry* entry = manifest(lookup.manifest).entries.find(lookup.identifier);
    ASSERT_NE(entry, nullptr) << lookup.manifest << " " << lookup.identifier;
    EXPECT_EQ(entry->allowed_commands, lookup.allowed) << lookup.identifier;
    EXPECT_EQ(entry->denied_commands, lookup.denied) << lookup.identifier;
  }
}

// Each pair must miss: wrong separators, truncated or padded identifiers, bare command names, and
// identifiers of other groups.
TEST(AccessTables, NearMissesAndEntriesOfOtherGroupsAreAbsent) {
  const std::pair<const char*, const char*> absent[] = {
      {"core:event", "allow-emit_to"},          // an underscore where the rule writes "-"
      {"core:event", "allow-emit-t"},           // a prefix of an identifier
      {"core:event", "emit"},                   // a command name is no identifier
      {"core:event", "allow-"},                 //
      {"core:app", "allow-app_hide"},           //
      {"core:app", "allow-platform-version"},   // the platform-version command has the platform's own name
      {"core:window", "allow-set-visible"},     // a tray command, not a window command
      {"core:window", "allow-emit"},            // an event command
      {"core:path", "allow-close"},             // stands in resources and window only
      {"core:image", "allow-set-icon"},         //
      {"core:webview", "allow-new"},            // allow-new stands in image, menu and tray only
      {"core:window", "allow-new"},             //
      {"core:resources", "allow-close-all"},    //
      {"core", "allow-new"},                    //
      {"core:window", "allow-activity-name "},  // trailing space
  };
  // The miss must come from the lookup itself. manifest() records its own failure only if the
  // group key is unknown.
  for (const auto& [key, identifier] : absent) {
    EXPECT_EQ(manifest(key).entries.find(identifier), nullptr) << key << " " << identifier;
  }
}

// For each identifier, every group is scanned and the set of groups holding it must equal the
// listed set: no fewer and no more.
TEST(AccessTables, SharedIdentifiersStandInExactlyTheirGroups) {
  const std::pair<const char*, std::set<std::string>> shared[] = {
      {"allow-new", {"core:image", "core:menu", "core:tray"}},
      {"deny-new", {"core:image", "core:menu", "core:tray"}},
      {"allow-set-icon", {"core:menu", "core:tray", "core:window"}},
      {"allow-close", {"core:resources", "core:window"}},
      {"allow-is-enabled", {"core:menu", "core:window"}},
      {"allow-set-enabled", {"core:menu", "core:window"}},
      {"allow-set-title", {"core:tray", "core:window"}},
  };
  for (const auto& [identifier, groups] : shared) {
    std::set<std::string> found;
    for (const auto& [key, m] : manifests()) {
      if (m.entries.find(identifier) != nullptr) found.insert(key);
    }
    EXPECT_EQ(found, groups) << identifier;
  }
  // No identifier of these groups stands anywhere else.
  for (const char* own : {"core:path", "core:webview"}) {
    // Each identifier of core:path and core:webview must be missing from every other group, core
    // included.
    for (const auto& [id, entry] : manifest(own).entries) {
      for (const auto& [key, m] : manifests()) {
        if (key != own) {
          EXPECT_EQ(m.entries.find(id), nullptr) << id << " also in " << key;
        }
      }
    }
  }
}

// Every "allow-is-" entry of core:window must be in the default set, and no "allow-set-" entry may
// be.
TEST(AccessTables, WindowDefaultSetHoldsTheQueriesButNoSetters) {
  const auto& window = manifest("core:window");
  const Strings& members = window.default_set->members;
  std::size_t is_queries = 0;
  for (const auto& [id, entry] : window.entries) {
    if (id.rfind("allow-", 0) != 0) continue;
    const bool member = std::find(members.begin(), members.end(), id) != members.end();
    // The 12 expected are fullscreen, minimized, maximized, focused, decorated, resizable,
    // maximizable, minimizable, closable, visible, enabled and always-on-top.
    if (id.rfind("allow-is-", 0) == 0) {
      EXPECT_TRUE(member) << id;
      ++is_queries;
    }
    if (id.rfind("allow-set-", 0) == 0) {
      EXPECT_FALSE(member) << id;
    }
  }
  EXPECT_EQ(is_queries, 12u);
  // The default set holds "allow-internal-toggle-maximize" but not "allow-toggle-maximize".
  EXPECT_EQ(std::count(members.begin(), members.end(), "allow-toggle-maximize"), 0);
  Strings sorted = members;
  std::sort(sorted.begin(), sorted.end());
  // Sorting the copy must change it, which confirms the set is kept in stored order, not key
  // order.
  EXPECT_NE(sorted, members);
}

// Because the comparison is strict, a tie keeps the identifier met first in walk order.
TEST(AccessTables, LongestIdentifiers) {
  auto longest = [](const char* key) {
    std::string best;
    for (const auto& [id, entry] : manifest(key).entries) {
      if (id.size() > best.size()) best = id;
    }
    return best;
  };
  EXPECT_EQ(longest("core:window"), "allow-set-visible-on-all-workspaces");
  // "allow-" is 6 characters and "set-visible-on-all-workspaces" is 29, which gives 35.
  EXPECT_EQ(longest("core:window").size(), 35u);
  EXPECT_EQ(longest("core:webview"), "allow-set-webview-background-color");
  EXPECT_EQ(longest("core:webview").size(), 34u);
}

}  // namespace
}  // namespace quorvane
