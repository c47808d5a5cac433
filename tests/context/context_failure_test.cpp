// The context builder compiled with a package version text that is not a
// semantic version ("0.1"): the build fails on its thread, releases what it
// had built, and leaves the output slot unwritten.

#include <gtest/gtest.h>

#include <string>

#include "app_context_builder.h"
#include "embedded_assets.h"
#include "vitrine/thread.h"
#if COUNT_ALLOCATIONS
#include "counting_allocator.h"
#endif

namespace quorvane {
namespace {

TEST(ContextBuildFailure, AnInvalidVersionFailsTheThreadAndLeavesTheSlotEmpty) {
  ContextSlot slot;
  const vitrine::EmbeddedAssetTable table = lay_out_embedded_asset_table();
  testing::internal::CaptureStderr();
#if COUNT_ALLOCATIONS
  const std::size_t allocations_before = test_support::allocations_so_far();
  const std::size_t releases_before = test_support::releases_so_far();
#endif
  bool body_returned = false;
  bool thread_failed = false;
  {
    auto thread = vitrine::spawn_named_thread("context under test", 8 * 1024 * 1024, [&] {
      context_thread_body(slot, table);
      body_returned = true;
      return 0;
    });
    ASSERT_TRUE(thread.has_value());
    thread_failed = thread.value().join().has_error();
  }
#if COUNT_ALLOCATIONS
  // Everything the builder allocated before the failure was released, and so
  // was the thread's own bookkeeping, now that its handle is gone.
  const std::size_t allocated = test_support::allocations_so_far() - allocations_before;
  const std::size_t released = test_support::releases_so_far() - releases_before;
#endif
  const std::string report = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(thread_failed);
  EXPECT_FALSE(body_returned);
  EXPECT_FALSE(slot.has_value());
  EXPECT_NE(report.find("thread 'context under test' failed at "), std::string::npos) << report;
  EXPECT_NE(report.find("invalid package version: "), std::string::npos) << report;
#if COUNT_ALLOCATIONS
  EXPECT_GT(allocated, 10u);  // the settings at least were built before the version
  EXPECT_EQ(allocated, released);
#endif
}

}  // namespace
}  // namespace quorvane
