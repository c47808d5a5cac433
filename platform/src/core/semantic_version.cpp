#include <charconv>
#include <string>

#include "vitrine/package.h"

namespace vitrine {

// Minimal form: MAJOR.MINOR.PATCH only.
Result<SemanticVersion> parse_semantic_version(std::string_view text) {
  SemanticVersion version;
  std::uint64_t* parts[] = {&version.major, &version.minor, &version.patch};
  const char* cursor = text.data();
  const char* end = text.data() + text.size();
  for (int index = 0; index < 3; ++index) {
    if (index > 0) {
      if (cursor == end || *cursor != '.')
        return Error(ErrorKind::Version, "expected '.' at position " + std::to_string(cursor - text.data()));
      ++cursor;
    }
    auto [next, failure] = std::from_chars(cursor, end, *parts[index]);
    if (failure != std::errc{} || next == cursor)
      return Error(ErrorKind::Version, "expected a number at position " + std::to_string(cursor - text.data()));
    cursor = next;
  }
  if (cursor != end)
    return Error(ErrorKind::Version, "unexpected character at position " + std::to_string(cursor - text.data()));
  return version;
}

std::string format_semantic_version(const SemanticVersion& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}

}  // namespace vitrine
