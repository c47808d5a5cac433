// The semantic version parser against the Semantic Versioning grammar
// written as a regular expression: both must accept exactly the same texts
// (apart from numbers too large for 64 bits, which only the parser refuses),
// an accepted text formats back to itself, and an error says where.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "vitrine/package.h"

namespace {

const std::regex& semver_grammar() {
  static const std::regex grammar(
      R"((0|[1-9][0-9]*)\.(0|[1-9][0-9]*)\.(0|[1-9][0-9]*))"
      R"((-((0|[1-9][0-9]*|[0-9]*[a-zA-Z-][0-9a-zA-Z-]*)(\.(0|[1-9][0-9]*|[0-9]*[a-zA-Z-][0-9a-zA-Z-]*))*))?)"
      R"((\+([0-9a-zA-Z-]+(\.[0-9a-zA-Z-]+)*))?)",
      std::regex::ECMAScript | std::regex::optimize);
  return grammar;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The regular expression engine recurses per character; long inputs add
  // nothing the grammar does not already show in short ones.
  if (size > 200) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool grammatical = std::regex_match(text, semver_grammar());
  auto parsed = vitrine::parse_semantic_version(text);
  if (parsed.has_value()) {
    if (!grammatical) std::abort();  // accepted a text the grammar refuses
    if (vitrine::format_semantic_version(parsed.value()) != text) std::abort();
    return 0;
  }
  const std::string& message = parsed.error().text();
  if (message.find("does not fit in 64 bits") != std::string::npos) return 0;
  if (grammatical) std::abort();  // refused a text the grammar accepts
  if (text.empty()) return message == "empty version text" ? 0 : (std::abort(), 0);
  const std::size_t at = message.rfind(" at position ");
  if (at == std::string::npos) std::abort();
  const unsigned long position = std::strtoul(message.c_str() + at + 13, nullptr, 10);
  if (position > size) std::abort();
  return 0;
}
