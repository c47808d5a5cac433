// Building the ten permission manifests and the access authority (once per
// start, on the context thread), and deciding one command request (once per
// call a page makes).

#include <benchmark/benchmark.h>

#include <string>

#include "access_tables.h"
#include "bridge/dispatcher.h"
#include "vitrine/acl.h"

namespace {

// Each iteration builds a fresh map of the ten manifests and drops it at the end of the pass, so
// the time includes freeing it.
void BM_BuildManifestMap(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    vitrine::ManifestMap manifests = quorvane::build_manifest_map();
    benchmark::DoNotOptimize(manifests);
  }
}
BENCHMARK(BM_BuildManifestMap);

void BM_BuildManifestsAndAuthority(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    // The difference from BM_BuildManifestMap is the cost of building the authority itself; the
    // grants are empty, as in the program's own context.
    vitrine::AccessAuthority authority =
        vitrine::build_access_authority(quorvane::build_manifest_map(), vitrine::AccessGrants{});
    benchmark::DoNotOptimize(authority);
  }
}
BENCHMARK(BM_BuildManifestsAndAuthority);

// Every field but the command is fixed: a remote origin at the site's workspace page, in the
// window and webview labelled "main".
vitrine::CommandRequest site_request(std::string_view command) {
  return {.command = command,
          .origin = {.kind = vitrine::OriginKind::Remote, .document_url = "https://quorvane.app/workspace"},
          .window_label = "main",
          .webview_label = "main"};
}

void BM_DecideGroupCommand(benchmark::State& state) {
  // Built once before the timed loop, so only decide is measured; with empty grants, the decision
  // timed is the one reached for a page granted nothing.
  const auto authority = vitrine::build_access_authority(quorvane::build_manifest_map(), vitrine::AccessGrants{});
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    auto decision = authority.decide(site_request("plugin:window|set_visible_on_all_workspaces"));
    benchmark::DoNotOptimize(decision);
  }
}
BENCHMARK(BM_DecideGroupCommand);

void BM_DecideWithAGrant(benchmark::State& state) {
  const auto manifests = quorvane::build_manifest_map();
  // In the tables, "core:default" lists "core:window:default", whose default set includes
  // "allow-title"; "title" is also one of the window group's commands.
  vitrine::Capability capability{.identifier = "bench",
                                 .target = {.origin = vitrine::OriginKind::Remote,
                                            .remote_urls = {"https://quorvane.app/*"},
                                            .windows = {"main"},
                                            .webviews = {}},
                                 .permissions = {"core:default"}};
  auto grants = vitrine::resolve_capabilities(manifests, {capability});
  // A second map is built for the authority: `manifests` is const and is used only to resolve the
  // capability.
  const auto authority = vitrine::build_access_authority(quorvane::build_manifest_map(), std::move(grants).value());
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    auto decision = authority.decide(site_request("plugin:window|title"));
    benchmark::DoNotOptimize(decision);
  }
}
BENCHMARK(BM_DecideWithAGrant);

// The whole host-side path of one page message: parse, check, decide, answer.
void BM_DispatchOneMessage(benchmark::State& state) {
  const auto authority = vitrine::build_access_authority(quorvane::build_manifest_map(), vitrine::AccessGrants{});
  const vitrine::InvokeKey key{"00112233445566778899aabbccddeeff"};
  // Authority, key and dispatcher are set up once outside the loop; the "key" field inside `text`
  // is the same text as `key`.
  const vitrine::bridge::CommandDispatcher dispatcher(authority, key, "vitrine://localhost");
  const std::string text =
      R"({"key":"00112233445566778899aabbccddeeff","cmd":"plugin:window|set_title","payload":{"value":"x"}})";
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    // Each pass hands in the same message, with the site's frame origin and document URL, from
    // window and webview "main".
    auto answer = dispatcher.handle({.frame_origin = "https://quorvane.app",
                                     .document_url = "https://quorvane.app/",
                                     .text = text,
                                     .window_label = "main",
                                     .webview_label = "main"});
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(BM_DispatchOneMessage);

}  // namespace

BENCHMARK_MAIN();
