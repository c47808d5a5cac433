// Laying the table out allocates nothing; making it the context's asset
// source allocates the one block that holds it. Counted by replacing the
// global allocation functions of this test program.

#include <gtest/gtest.h>

#include "counting_allocator.h"
#include "embedded_assets.h"
#include "vitrine/assets.h"

namespace {

TEST(EmbeddedTableAllocations, LayingOutAllocatesNothing) {
  const std::size_t before = test_support::allocations_so_far();
  const vitrine::EmbeddedAssetTable table = quorvane::lay_out_embedded_asset_table();
  const vitrine::EmbeddedAssetTable copy = table;
  EXPECT_EQ(test_support::allocations_so_far() - before, 0u);
  EXPECT_EQ(copy.files.slots.size(), 3u);
}

TEST(EmbeddedTableAllocations, TheAssetSourceIsOneBlock) {
  vitrine::EmbeddedAssetTable table = quorvane::lay_out_embedded_asset_table();
  const std::size_t before = test_support::allocations_so_far();
  const auto source = vitrine::make_asset_source(table);
  EXPECT_EQ(test_support::allocations_so_far() - before, 1u);
  ASSERT_EQ(source->iterate().size(), 3u);
}

}  // namespace
