/*
 * Tests build_app_context and context_thread_body, which fill a ContextSlot with the application
 * context. The finished record must hold the fixed identity and version, no application icon and
 * no global API scripts, and a 16 x 16 window icon. Its asset table must point at the very bytes
 * of the table the caller laid out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_context_builder.h"
#include "embedded_assets.h"

namespace quorvane {
namespace {

TEST(ContextBuild, TheFinishedRecordHoldsTheIdentityIconAndTheCallersTable) {
  const vitrine::EmbeddedAssetTable table = lay_out_embedded_asset_table();
  ContextSlot slot;
  build_app_context(slot, table);
  ASSERT_TRUE(slot.has_value());
  const vitrine::ApplicationContext& context = *slot;

  EXPECT_EQ(context.settings.identifier, "com.zintrova");
  EXPECT_EQ(context.settings.product_name, "Quorvane");
  EXPECT_EQ(context.settings.version, "0.1.0");
  EXPECT_EQ(vitrine::format_semantic_version(context.package.version), "0.1.0");
  EXPECT_EQ(context.package.name, "Quorvane");
  EXPECT_FALSE(context.application_icon.has_value());
  EXPECT_FALSE(context.global_api_scripts.has_value());
  ASSERT_TRUE(context.default_window_icon.has_value());
  EXPECT_EQ(context.default_window_icon->width, 16u);
  EXPECT_EQ(context.default_window_icon->height, 16u);
  // 16 x 16 pixels at 4 bytes each give 1024 bytes.
  EXPECT_EQ(context.default_window_icon->pixels.size(), 1024u);

  // The very table that was handed in: same paths, same compressed bytes.
  ASSERT_NE(context.asset_table, nullptr);
  const auto entries = context.asset_table->iterate();
  ASSERT_EQ(entries.size(), table.files.slots.size());
  for (std::size_t index = 0; index < entries.size(); ++index) {
    EXPECT_EQ(entries[index].path, table.files.slots[index].path);
    // Comparing data() pointers rather than contents shows the entries point into the caller's
    // table rather than into copies.
    EXPECT_EQ(entries[index].data.data(), table.files.slots[index].data.data());
  }
}

TEST(ContextBuild, TheThreadBodyReturnsTheSlotItWasGiven) {
  ContextSlot slot;
  // The returned reference must be the caller's own slot, checked by address, and that slot must
  // now be filled.
  ContextSlot& returned = context_thread_body(slot, lay_out_embedded_asset_table());
  EXPECT_EQ(&returned, &slot);
  EXPECT_TRUE(slot.has_value());
}

}  // namespace
}  // namespace quorvane
