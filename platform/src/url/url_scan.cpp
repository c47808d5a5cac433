// Finding the extent of the authority and of the path: byte tables, and for
// paths sixteen bytes at a time with SSE2.

#include "url_scan.h"

#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "percent_encode.h"

namespace vitrine::url_detail {

namespace {

// What the path state looks at in each byte.
constexpr std::uint8_t kPathStop = 1;       // "?" or "#" ends the path
constexpr std::uint8_t kPathEncoded = 2;    // percent-encoded in a path
constexpr std::uint8_t kPathBackslash = 4;  // a slash in special URLs
constexpr std::uint8_t kPathDotStart = 8;   // "." or "%" may start a dot segment
constexpr std::uint8_t kPathSlash = 16;     // "/"
constexpr std::uint8_t kPathUnusual = kPathEncoded;
constexpr std::uint8_t kPathUnusualSpecial = kPathEncoded | kPathBackslash;

constexpr std::array<std::uint8_t, 256> make_path_bytes() {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (in_encode_set(static_cast<unsigned char>(c), kPath)) table[c] |= kPathEncoded;
  }
  table['?'] = kPathStop;
  table['#'] = kPathStop;
  table['\\'] |= kPathBackslash;
  table['/'] |= kPathSlash;
  table['.'] |= kPathDotStart;
  table['%'] |= kPathDotStart;
  return table;
}
constexpr std::array<std::uint8_t, 256> path_bytes = make_path_bytes();

// The bytes that end the authority.
constexpr std::uint8_t kAuthorityStop = 1;         // "/", "?", "#"
constexpr std::uint8_t kAuthorityStopSpecial = 2;  // and "\" in special URLs
constexpr std::uint8_t kAuthorityAt = 4;           // "@": there is userinfo
constexpr std::uint8_t kAuthorityColon = 8;        // ":": there may be a port
constexpr std::uint8_t kAuthorityBracket = 16;     // "[": an IPv6 address

constexpr std::array<std::uint8_t, 256> make_authority_bytes() {
  std::array<std::uint8_t, 256> table{};
  table['/'] = kAuthorityStop;
  table['?'] = kAuthorityStop;
  table['#'] = kAuthorityStop;
  table['\\'] = kAuthorityStopSpecial;
  table['@'] = kAuthorityAt;
  table[':'] = kAuthorityColon;
  table['['] = kAuthorityBracket;
  return table;
}
constexpr std::array<std::uint8_t, 256> authority_bytes = make_authority_bytes();

#if defined(__SSE2__)
// What one block of sixteen path bytes holds, one bit per byte.
struct PathBlock {
  unsigned stops;    // "?" or "#"
  unsigned unusual;  // to be encoded, or a backslash in a special URL
  unsigned slashes;
  unsigned dots;  // "." or "%"
};

PathBlock classify_path_block(const char* block, bool special) {
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  auto eq = [b](char c) { return _mm_cmpeq_epi8(b, _mm_set1_epi8(c)); };
  // C0 controls, space, DEL and (compared as signed) every byte >= 0x80.
  __m128i encoded = _mm_or_si128(_mm_cmplt_epi8(b, _mm_set1_epi8(0x21)), eq(0x7f));
  encoded = _mm_or_si128(encoded, _mm_or_si128(_mm_or_si128(eq('"'), eq('<')), _mm_or_si128(eq('>'), eq('^'))));
  encoded = _mm_or_si128(encoded, _mm_or_si128(_mm_or_si128(eq('`'), eq('{')), eq('}')));
  __m128i slash = eq('/');
  if (special) {
    const __m128i backslash = eq('\\');
    encoded = _mm_or_si128(encoded, backslash);
    slash = _mm_or_si128(slash, backslash);
  }
  return PathBlock{static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(eq('?'), eq('#')))),
                   static_cast<unsigned>(_mm_movemask_epi8(encoded)), static_cast<unsigned>(_mm_movemask_epi8(slash)),
                   static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(eq('.'), eq('%'))))};
}

// The path state's scan, sixteen bytes at a time: returns where the path
// ends (at a "?" or "#", or the end; for inputs under sixteen bytes, where the
// byte-wise loop takes over) and clears `simple` when a byte must be
// encoded, a backslash is a slash, or a segment starts with "." or "%".
std::size_t scan_path_16(const char* text, std::size_t size, std::size_t p, bool special, bool& simple) {
  unsigned previous_slash = 1;  // the first segment starts at p
  std::size_t i = p;
  // Checks the bytes of `block` from bit `first` on, for position i onwards.
  auto check = [&](const PathBlock& block, unsigned first) -> bool {
    const unsigned stops = block.stops >> first;
    const unsigned in_path = (stops == 0 ? 0xffffU : (stops & (0U - stops)) - 1) & (0xffffU >> first);
    const unsigned segment_starts = (((block.slashes << 1) & 0xffffU) >> first) | previous_slash;
    simple = simple && (((block.unusual >> first) | (segment_starts & (block.dots >> first))) & in_path) == 0;
    if (stops == 0) return false;
    i += static_cast<std::size_t>(__builtin_ctz(stops));
    return true;
  };
  for (; i + 16 <= size; i += 16) {
    const PathBlock block = classify_path_block(text + i, special);
    if (check(block, 0)) return i;
    previous_slash = (block.slashes >> 15) & 1U;
  }
  if (i == size) return size;
  if (size < 16) return i;  // too short to read a whole block: byte by byte
  // The last, partial block: the sixteen bytes that end the input, of which
  // the first 16 - (size - i) were seen already.
  const auto first = static_cast<unsigned>(16 - (size - i));
  if (check(classify_path_block(text + size - 16, special), first)) return i;
  return size;
}
#endif

}  // namespace

AuthorityScan scan_authority(std::string_view input, std::size_t p, bool special) {
  const std::uint8_t stops = special ? kAuthorityStop | kAuthorityStopSpecial : kAuthorityStop;
  const char* text = input.data();
  std::uint8_t seen = 0;
  std::size_t end = p;
  for (; end < input.size(); ++end) {
    const std::uint8_t kind = authority_bytes[static_cast<unsigned char>(text[end])];
    if ((kind & stops) != 0) break;
    seen |= kind;
  }
  return AuthorityScan{end, (seen & kAuthorityAt) != 0, (seen & (kAuthorityColon | kAuthorityBracket)) != 0};
}

PathScan scan_path(std::string_view input, std::size_t p, bool special, bool is_file) {
  const char* text = input.data();
  const std::size_t size = input.size();
  bool simple = !is_file;
  std::size_t stop = p;
#if defined(__SSE2__)
  stop = scan_path_16(text, size, p, special, simple);
#endif
  // What the blocks left (all of it for inputs under sixteen bytes), a byte
  // at a time.
  const std::uint8_t unusual = special ? kPathUnusualSpecial : kPathUnusual;
  const std::uint8_t slashes = special ? kPathSlash | kPathBackslash : kPathSlash;
  if (stop < size && (stop == p || text[stop - 1] == '/' || (special && text[stop - 1] == '\\')) &&
      (path_bytes[static_cast<unsigned char>(text[stop])] & kPathDotStart) != 0) {
    simple = false;
  }
  while (stop < size) {
    // "." and "%" only matter after a slash: not a reason to leave this loop.
    const std::uint8_t kind = path_bytes[static_cast<unsigned char>(text[stop])] & ~kPathDotStart;
    if (kind == 0) {
      ++stop;
      continue;
    }
    if ((kind & kPathStop) != 0) break;
    if ((kind & unusual) != 0) simple = false;
    ++stop;
    // After a slash, a "." or "%" may start a dot segment.
    if ((kind & slashes) != 0 && stop < size &&
        (path_bytes[static_cast<unsigned char>(text[stop])] & kPathDotStart) != 0) {
      simple = false;
    }
  }
  return PathScan{stop, simple};
}

}  // namespace vitrine::url_detail
