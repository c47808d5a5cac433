// Laying the table out allocates nothing; making it the context's asset
// source allocates the one block that holds it. Counted by replacing the
// global allocation functions of this test program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "embedded_assets.h"
#include "vitrine/assets.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): the allocator itself
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)

namespace {

TEST(EmbeddedTableAllocations, LayingOutAllocatesNothing) {
  const long before = allocations.load();
  const vitrine::EmbeddedAssetTable table = quorvane::lay_out_embedded_asset_table();
  const vitrine::EmbeddedAssetTable copy = table;
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(copy.files.slots.size(), 3u);
}

TEST(EmbeddedTableAllocations, TheAssetSourceIsOneBlock) {
  vitrine::EmbeddedAssetTable table = quorvane::lay_out_embedded_asset_table();
  const long before = allocations.load();
  const auto source = vitrine::make_asset_source(table);
  EXPECT_EQ(allocations.load() - before, 1);
  ASSERT_EQ(source->iterate().size(), 3u);
}

}  // namespace
