#pragma once
// The URL Standard's percent-encode sets, as one table of bit flags, and the
// routine that appends text percent-encoded with one of them.
//
// Bytes >= 0x80 are in every set: the parser only ever hands over valid
// UTF-8, so encoding byte by byte is the Standard's "UTF-8 percent-encode".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vitrine::url_detail {

enum EncodeSet : std::uint8_t {
  kC0Control = 1 << 0,
  kFragment = 1 << 1,
  kQuery = 1 << 2,
  kSpecialQuery = 1 << 3,
  kPath = 1 << 4,
  kUserinfo = 1 << 5,
};

constexpr std::array<std::uint8_t, 256> make_encode_table() {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    // The C0 control percent-encode set: C0 controls and everything above "~".
    if (c < 0x20 || c > 0x7e) table[c] = 0x3f;
  }
  auto add = [&table](std::string_view chars, std::uint8_t sets) {
    for (char c : chars) table[static_cast<unsigned char>(c)] |= sets;
  };
  // Each set is the one before it plus a few code points.
  add(" \"<>`", kFragment);
  add(" \"#<>", kQuery | kSpecialQuery | kPath | kUserinfo);
  add("'", kSpecialQuery);
  add("?^`{}", kPath | kUserinfo);
  add("/:;=@[\\]^|", kUserinfo);
  return table;
}

inline constexpr std::array<std::uint8_t, 256> encode_table = make_encode_table();

constexpr bool in_encode_set(unsigned char c, EncodeSet set) { return (encode_table[c] & set) != 0; }

// Appends `text` to `out`, percent-encoding every byte in `set`.
inline void append_percent_encoded(std::string& out, std::string_view text, EncodeSet set) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!in_encode_set(c, set)) continue;
    out.append(text.data() + run, i - run);
    const char escaped[3] = {'%', hex[c >> 4], hex[c & 0xf]};
    out.append(escaped, 3);
    run = i + 1;
  }
  out.append(text.data() + run, text.size() - run);
}

}  // namespace vitrine::url_detail
