// Speed of the URL parser over real-world addresses (kasztp.txt, one https
// URL per line), and of the site check on parsed URLs. Reported as ns per URL.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "site_policy.h"
#include "vitrine/url.h"

namespace {

const std::vector<std::string>& addresses() {
  // Read once, on first use; a missing file gives an empty list, which the benchmarks that check
  // for it turn into a skip.
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> read;
    std::ifstream file(VITRINE_URL_BENCH_DATA);
    for (std::string line; std::getline(file, line);) read.push_back(line);
    return read;
  }();
  return lines;
}

using Clock = std::chrono::steady_clock;

// Wall-clock nanoseconds per URL over the whole timed loop.
void report_per_url(benchmark::State& state, std::size_t urls, Clock::time_point started) {
  // The span runs from before the first pass to after the last, so it includes the framework's
  // loop overhead: e.g. 500 passes over 1,000 URLs in 200,000,000 ns gives 200,000,000 / 500,000 =
  // 400 ns per URL.
  const double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - started).count();
  const double count = static_cast<double>(state.iterations()) * static_cast<double>(urls);
  state.SetItemsProcessed(static_cast<std::int64_t>(count));
  // A zero count (no passes or no URLs) reports 0 rather than dividing by zero.
  state.counters["ns_per_url"] = count > 0 ? elapsed / count : 0;
}

void BM_ParseUrl(benchmark::State& state) {
  const auto& urls = addresses();
  if (urls.empty()) state.SkipWithError("no addresses: " VITRINE_URL_BENCH_DATA);
  std::size_t parsed = 0;
  const auto started = Clock::now();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    for (const auto& text : urls) {
      auto url = vitrine::parse_url(text);
      // The count of URLs that parse is kept and passed to DoNotOptimize so the results count as
      // used.
      parsed += url.has_value() ? 1 : 0;
      benchmark::DoNotOptimize(url);
    }
  }
  benchmark::DoNotOptimize(parsed);
  report_per_url(state, urls.size(), started);
}
BENCHMARK(BM_ParseUrl);

// For scale: one allocation and copy per address, the least any parser that
// returns its own string does.
void BM_CopyOnly(benchmark::State& state) {
  const auto& urls = addresses();
  const auto started = Clock::now();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    for (const auto& text : urls) {
      std::string copy(text);
      benchmark::DoNotOptimize(copy.data());
    }
  }
  report_per_url(state, urls.size(), started);
}
BENCHMARK(BM_CopyOnly);

void BM_ParseUrlAndHref(benchmark::State& state) {
  const auto& urls = addresses();
  if (urls.empty()) state.SkipWithError("no addresses: " VITRINE_URL_BENCH_DATA);
  std::size_t bytes = 0;
  const auto started = Clock::now();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    for (const auto& text : urls) {
      auto url = vitrine::parse_url(text);
      if (url.has_value()) {
        // The href is read by reference and only its length summed, so the timing covers the parse
        // and the href call with no copy of the text here.
        const std::string& href = url.value().href();
        benchmark::DoNotOptimize(href.data());
        bytes += href.size();
      }
    }
  }
  benchmark::DoNotOptimize(bytes);
  report_per_url(state, urls.size(), started);
}
BENCHMARK(BM_ParseUrlAndHref);

void BM_IsSiteUrl(benchmark::State& state) {
  // Parsing happens before the clock starts; only URLs that parse are kept, and the site's own
  // address is appended so the check sees it too.
  std::vector<vitrine::Url> parsed;
  for (const auto& text : addresses()) {
    auto url = vitrine::parse_url(text);
    if (url.has_value()) parsed.push_back(std::move(url).value());
  }
  parsed.push_back(vitrine::parse_url(quorvane::site_url).value());
  std::size_t on_site = 0;
  const auto started = Clock::now();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    for (const auto& url : parsed) on_site += quorvane::is_site_url(url) ? 1 : 0;
    benchmark::DoNotOptimize(on_site);
  }
  // The divisor is the number of parsed URLs plus the site address, not the file's line count.
  report_per_url(state, parsed.size(), started);
}
BENCHMARK(BM_IsSiteUrl);

}  // namespace

BENCHMARK_MAIN();
