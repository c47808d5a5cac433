// Time and allocations of one build of the application context.

#include <benchmark/benchmark.h>

#include "app_context_builder.h"
#include "counting_allocator.h"
#include "embedded_assets.h"

namespace {

// Allocations are the change in the global operator new count across each build; kAvgIterations
// divides the total by the iteration count to give a per-build figure. The slot is destroyed after
// that span.
void BuildAppContext(benchmark::State& state) {
  std::size_t allocations = 0;
  for (auto _ : state) {
    quorvane::ContextSlot slot;
    const std::size_t before = test_support::allocations_so_far();
    quorvane::build_app_context(slot, quorvane::lay_out_embedded_asset_table());
    allocations += test_support::allocations_so_far() - before;
    benchmark::DoNotOptimize(slot);
  }
  state.counters["allocations_per_build"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BuildAppContext);

// The header states the layout allocates nothing; this counter shows whether it does.
void LayOutEmbeddedAssetTable(benchmark::State& state) {
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = test_support::allocations_so_far();
    auto table = quorvane::lay_out_embedded_asset_table();
    allocations += test_support::allocations_so_far() - before;
    benchmark::DoNotOptimize(table);
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LayOutEmbeddedAssetTable);

}  // namespace

BENCHMARK_MAIN();
