// Preparing the parser's input: the trimming and removals that come before
// the state machine, and the UTF-8 decoding of raw bytes.

#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if !defined(__SSE2__)
// Whether `x` has a zero byte (exact as a yes/no answer).
constexpr std::uint64_t has_zero_byte(std::uint64_t x) {
  return (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
}
#endif

// No byte >= 0x80 and no tab, LF or CR; sixteen or eight bytes at a time.
bool is_clean(std::string_view s) {
#if defined(__SSE2__)
  std::size_t j = 0;
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  auto unusual_in = [&](const char* block) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i unusual = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, lf)),
                                         _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), bytes));
    return _mm_movemask_epi8(unusual) != 0;
  };
  for (; j + 16 <= s.size(); j += 16) {
    if (unusual_in(s.data() + j)) return false;
  }
  if (j == s.size()) return true;
  // The rest: the last sixteen bytes again when there are that many.
  if (s.size() >= 16) return !unusual_in(s.data() + s.size() - 16);
  for (; j < s.size(); ++j) {
    const auto c = static_cast<unsigned char>(s[j]);
    if (c >= 0x80 || is_tab_or_newline(c)) return false;
  }
  return true;
#else
  constexpr std::uint64_t kTab = 0x0909090909090909ULL;
  constexpr std::uint64_t kLf = 0x0a0a0a0a0a0a0a0aULL;
  constexpr std::uint64_t kCr = 0x0d0d0d0d0d0d0d0dULL;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, s.data() + i, 8);
    if ((word & 0x8080808080808080ULL) != 0 || has_zero_byte(word ^ kTab) != 0 || has_zero_byte(word ^ kLf) != 0 ||
        has_zero_byte(word ^ kCr) != 0) {
      return false;
    }
  }
  for (; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80 || is_tab_or_newline(c)) return false;
  }
  return true;
#endif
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
  if (is_clean(trimmed)) return trimmed;

  // Decode as UTF-8 would, then remove all ASCII tab or newline (in that
  // order: a tab between the bytes of one sequence must not join them).
  storage.clear();
  storage.reserve(trimmed.size());
  append_utf8_repaired(storage, trimmed);
  std::erase_if(storage, [](char c) { return is_tab_or_newline(static_cast<unsigned char>(c)); });
  return storage;
}

}  // namespace vitrine::url_detail
