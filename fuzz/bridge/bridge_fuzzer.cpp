// Any bytes a page can post, as the host receives them: the first byte picks
// the calling frame's origin, the rest is the message. Whatever comes in, the
// answer is a drop or a rejection (nothing is granted), never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "access_tables.h"
#include "bridge/dispatcher.h"

namespace {

const vitrine::bridge::CommandDispatcher& dispatcher() {
  static const vitrine::InvokeKey key{"00112233445566778899aabbccddeeff"};
  static const vitrine::AccessAuthority authority =
      vitrine::build_access_authority(quorvane::build_manifest_map(), vitrine::AccessGrants{});
  static const vitrine::bridge::CommandDispatcher instance(authority, key, "vitrine://localhost");
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::string_view origins[] = {"https://quorvane.app", "vitrine://localhost", "null", "https://other.test"};
  const std::string_view origin = origins[data[0] % 4];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto answer = dispatcher().handle({.frame_origin = origin,
                                           .document_url = "https://quorvane.app/",
                                           .text = text,
                                           .window_label = "main",
                                           .webview_label = "main"});
  // The channel fetch is the one request that may resolve.
  if (answer.kind == vitrine::bridge::AnswerKind::Resolve && answer.json != "null") std::abort();
  return 0;
}
