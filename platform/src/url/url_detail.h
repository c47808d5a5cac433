#pragma once
// Helpers shared by the parts of the URL parser. Not part of the platform's
// interface.

#include <cstdint>
#include <string>
#include <string_view>

namespace vitrine::url_detail {

inline bool is_ascii_alpha(unsigned char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
inline bool is_ascii_digit(unsigned char c) { return static_cast<unsigned char>(c - '0') < 10; }
inline bool is_ascii_hex_digit(unsigned char c) {
  return is_ascii_digit(c) || static_cast<unsigned char>((c | 0x20) - 'a') < 6;
}
inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c; }

// The input as the parser reads it: leading and trailing C0 controls and
// spaces removed, ASCII tabs and newlines removed, and bytes that are not
// UTF-8 replaced by U+FFFD as the Encoding Standard's UTF-8 decoder does.
// Returns a view into `raw` when nothing had to change, else into `storage`.
std::string_view prepare_input(std::string_view raw, std::string& storage);

// Appends `bytes` to `out`, each maximal ill-formed subsequence replaced by
// U+FFFD (the Encoding Standard's UTF-8 decode).
void append_utf8_repaired(std::string& out, std::string_view bytes);

// The host parser: appends the serialized host of `input` to `out`, or
// returns false when `input` is no host. `input` is not empty.
bool parse_host(std::string_view input, bool is_opaque, std::string& out);

// Domain to ASCII for a domain that is not plain ASCII (UTS #46 through ICU).
bool domain_to_ascii_idna(std::string_view utf8_domain, std::string& out);

// IPv4 and IPv6 addresses.
bool ends_in_a_number(std::string_view domain);
bool parse_ipv4(std::string_view input, std::uint32_t& address);
void append_ipv4(std::string& out, std::uint32_t address);
bool parse_ipv6(std::string_view input, std::uint16_t (&address)[8]);
void append_ipv6(std::string& out, const std::uint16_t (&address)[8]);

}  // namespace vitrine::url_detail
