/*
 * Checks the access authority that build_app_context places in the context slot, and the insert
 * helpers for permission entries and manifests. The first test lists the manifest keys in
 * iteration order, confirms every grant collection is empty, and sends a remote title request that
 * must be refused. The second test shows that inserting under a present key replaces the stored
 * entry and returns the earlier one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_context_builder.h"
#include "embedded_assets.h"
#include "vitrine/acl.h"

namespace quorvane {
namespace {

// The authority the program hands to the platform: the ten manifests and no
// grant at all, so that it refuses every group command from any page.
TEST(ContextAuthority, HoldsTheTenManifestsAndEmptyGrants) {
  ContextSlot slot;
  build_app_context(slot, lay_out_embedded_asset_table());
  ASSERT_TRUE(slot.has_value());
  const vitrine::AccessAuthority& authority = slot->access_authority;

  std::vector<std::string> keys;
  // Keys come in the map's iteration order, so the expected list puts "core" first, before every
  // key it is a prefix of.
  for (const auto& [key, manifest] : authority.manifests()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"core", "core:app", "core:event", "core:image", "core:menu", "core:path",
                                            "core:resources", "core:tray", "core:webview", "core:window"}));

  const vitrine::AccessGrants& grants = authority.grants();
  EXPECT_TRUE(grants.allowed.empty());
  EXPECT_TRUE(grants.denied.empty());
  EXPECT_TRUE(grants.command_scopes.empty());
  EXPECT_TRUE(grants.global_scopes.empty());
  EXPECT_FALSE(grants.app_rules_declared);

  const vitrine::CommandRequest title{
      .command = "plugin:window|title",
      .origin = {.kind = vitrine::OriginKind::Remote, .document_url = "https://quorvane.app/"},
      .window_label = "main",
      .webview_label = "main"};
  // The window group's default set contains title, yet with no grant at all even this command is
  // refused.
  EXPECT_EQ(authority.decide(title).verdict, vitrine::Verdict::NotAllowed);
}

TEST(ContextAuthority, InsertPermissionReplacesAndReturnsTheEarlierEntry) {
  vitrine::OrderedMap<vitrine::PermissionEntry> entries;
  EXPECT_FALSE(vitrine::insert_permission(entries, "allow-emit", vitrine::allow_entry("emit")).has_value());
  auto earlier = vitrine::insert_permission(entries, "allow-emit", vitrine::allow_entry("emit_to"));
  ASSERT_TRUE(earlier.has_value());
  EXPECT_EQ(earlier->allowed_commands, std::vector<std::string>{"emit"});
  EXPECT_EQ(entries.size(), 1u);
  const vitrine::PermissionEntry* now = entries.find("allow-emit");
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->allowed_commands, std::vector<std::string>{"emit_to"});

  vitrine::ManifestMap manifests;
  // insert_manifest returns nothing on the first insert and the earlier manifest on the second,
  // and only one entry remains.
  EXPECT_FALSE(vitrine::insert_manifest(manifests, "core", {}).has_value());
  EXPECT_TRUE(vitrine::insert_manifest(manifests, "core", {}).has_value());
  EXPECT_EQ(manifests.size(), 1u);
}

}  // namespace
}  // namespace quorvane
