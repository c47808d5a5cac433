// Lookup in the embedded asset table and decoding of each file, as the
// built-in asset protocol does them on every request.

#include <benchmark/benchmark.h>

#include <string_view>

#include "embedded_assets.h"
#include "vitrine/asset_protocol.h"
#include "vitrine/assets.h"

namespace {

// Indexed by each benchmark's range argument; DenseRange(0, 2) runs one case per entry.
constexpr std::string_view paths[] = {"/main.js", "/index.html", "/styles.css"};

const vitrine::EmbeddedAssetTable& table() {
  // A function-local static: laid out on the first call only, so the lookup and decoding loops
  // never time the layout.
  static const vitrine::EmbeddedAssetTable laid_out = quorvane::lay_out_embedded_asset_table();
  return laid_out;
}

void BM_LayOutTable(benchmark::State& state) {
  while (state.KeepRunning()) benchmark::DoNotOptimize(quorvane::lay_out_embedded_asset_table());
}
BENCHMARK(BM_LayOutTable);

// The path is set as the label so each range case reports its own file.
void BM_Lookup(benchmark::State& state) {
  const std::string_view path = paths[state.range(0)];
  state.SetLabel(std::string(path));
  while (state.KeepRunning()) benchmark::DoNotOptimize(table().files.find(path));
}
BENCHMARK(BM_Lookup)->DenseRange(0, 2);

// A path with no entry, to time a miss.
void BM_LookupAbsent(benchmark::State& state) {
  while (state.KeepRunning()) benchmark::DoNotOptimize(table().files.find("/no/such/file.png"));
}
BENCHMARK(BM_LookupAbsent);

void BM_DecompressAsset(benchmark::State& state) {
  const std::string_view path = paths[state.range(0)];
  state.SetLabel(std::string(path));
  std::size_t plain = 0;
  // `plain` keeps the size of the last decoded file; every pass decodes the same path, so
  // iterations times that size gives the bytes decoded.
  while (state.KeepRunning()) {
    auto bytes = vitrine::decompress_asset(table(), path);
    plain = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain));
}
BENCHMARK(BM_DecompressAsset)->DenseRange(0, 2);

// The whole engine-independent answer for "/" (falls through to index.html).
void BM_AnswerRequest(benchmark::State& state) {
  // The source is made once outside the loop; each pass times only the answer.
  const auto source = vitrine::make_asset_source(table());
  while (state.KeepRunning())
    benchmark::DoNotOptimize(vitrine::answer_asset_request(*source, "vitrine://localhost/", "https://quorvane.app"));
}
BENCHMARK(BM_AnswerRequest);

}  // namespace

BENCHMARK_MAIN();
