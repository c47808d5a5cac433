// Preparing the parser's input: the trimming and removals that come before
// the state machine, and the UTF-8 decoding of raw bytes.

#include <string>

#include "url_detail.h"

namespace vitrine::url_detail {

namespace {

bool is_tab_or_newline(unsigned char c) { return c == '\t' || c == '\n' || c == '\r'; }

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when
// it starts with an ill-formed one; `consumed` is then the length of the
// maximal subpart that one U+FFFD replaces.
std::size_t utf8_sequence(std::string_view s, std::size_t& consumed) {
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t needed = 0;
  unsigned char lower = 0x80;
  unsigned char upper = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    needed = 1;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    needed = 2;
    if (lead == 0xe0) lower = 0xa0;
    if (lead == 0xed) upper = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    needed = 3;
    if (lead == 0xf0) lower = 0x90;
    if (lead == 0xf4) upper = 0x8f;  // nothing above U+10FFFF
  } else {
    consumed = 1;
    return 0;
  }
  std::size_t i = 1;
  for (; i <= needed; ++i) {
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < lower || c > upper) break;
    lower = 0x80;
    upper = 0xbf;
  }
  if (i == needed + 1) {
    consumed = i;
    return i;
  }
  consumed = i;  // the bad byte, if any, starts the next sequence
  return 0;
}

}  // namespace

void append_utf8_repaired(std::string& out, std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      out += bytes[i++];
      continue;
    }
    std::size_t consumed = 0;
    if (utf8_sequence(bytes.substr(i), consumed) != 0) {
      out.append(bytes.data() + i, consumed);
    } else {
      out += "\xEF\xBF\xBD";
    }
    i += consumed;
  }
}

std::string_view prepare_input(std::string_view raw, std::string& storage) {
  // Remove any leading and trailing C0 control or space.
  std::size_t begin = 0;
  std::size_t end = raw.size();
  while (begin < end && static_cast<unsigned char>(raw[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(raw[end - 1]) <= 0x20) --end;
  std::string_view trimmed = raw.substr(begin, end - begin);

  // Most inputs are plain ASCII without tabs or newlines: use them as they are.
  bool clean = true;
  for (char ch : trimmed) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80 || is_tab_or_newline(c)) {
      clean = false;
      break;
    }
  }
  if (clean) return trimmed;

  // Decode as UTF-8 would, then remove all ASCII tab or newline (in that
  // order: a tab between the bytes of one sequence must not join them).
  storage.clear();
  storage.reserve(trimmed.size());
  append_utf8_repaired(storage, trimmed);
  std::erase_if(storage, [](char c) { return is_tab_or_newline(static_cast<unsigned char>(c)); });
  return storage;
}

}  // namespace vitrine::url_detail
