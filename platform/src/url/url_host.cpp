// The host parser: IPv6 literals, opaque hosts of non-special URLs, and
// domains (mapped to ASCII, then checked, then read as IPv4 when they end in
// a number).

#include "percent_encode.h"
#include "url_detail.h"

namespace vitrine::url_detail {

namespace {

// Forbidden host code points: they would change how the URL reads.
constexpr std::array<bool, 128> make_forbidden_host() {
  std::array<bool, 128> table{};
  for (char c : std::string_view("\0\t\n\r #/:<>?@[\\]^|", 17)) table[static_cast<unsigned char>(c)] = true;
  return table;
}
constexpr std::array<bool, 128> forbidden_host = make_forbidden_host();

constexpr bool is_forbidden_host_code_point(unsigned char c) { return c < 128 && forbidden_host[c]; }

// Forbidden domain code points: the host ones, C0 controls, "%" and DEL.
constexpr bool is_forbidden_domain_code_point(unsigned char c) {
  return is_forbidden_host_code_point(c) || c <= 0x1f || c == '%' || c == 0x7f;
}

int hex_value(unsigned char c) {
  if (is_ascii_digit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Percent-decoding: "%" and two hex digits become that byte; anything else
// stays as it is.
void percent_decode(std::string_view input, std::string& out) {
  for (std::size_t i = 0; i < input.size(); ++i) {
    const auto c = static_cast<unsigned char>(input[i]);
    if (c == '%' && i + 2 < input.size() && is_ascii_hex_digit(static_cast<unsigned char>(input[i + 1])) &&
        is_ascii_hex_digit(static_cast<unsigned char>(input[i + 2]))) {
      out += static_cast<char>(hex_value(static_cast<unsigned char>(input[i + 1])) * 16 +
                               hex_value(static_cast<unsigned char>(input[i + 2])));
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
}

// For the ASCII pass over a domain: each byte's lower case, and whether it is
// a forbidden domain code point or not ASCII at all.
struct DomainByte {
  std::array<char, 256> lower{};
  std::array<std::uint8_t, 256> flags{};
};
constexpr std::uint8_t kForbiddenDomain = 1;
constexpr std::uint8_t kNotAscii = 2;

constexpr DomainByte make_domain_bytes() {
  DomainByte table;
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    table.lower[byte] = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
    if (c >= 0x80) {
      table.flags[byte] = kNotAscii;
    } else if (is_forbidden_domain_code_point(byte)) {
      table.flags[byte] = kForbiddenDomain;
    }
  }
  return table;
}
constexpr DomainByte domain_bytes = make_domain_bytes();

// Domain to ASCII (beStrict false), appending to `out`.
bool domain_to_ascii(std::string_view domain, std::string& out) {
  const std::size_t start = out.size();
  // An ASCII domain is only lower-cased, whatever UTS #46 would say of its
  // labels ("xn--" ones included): browsers accept such hosts as they are.
  out.resize(start + domain.size());
  char* written = out.data() + start;
  std::uint8_t seen = 0;
  for (std::size_t i = 0; i < domain.size(); ++i) {
    const auto c = static_cast<unsigned char>(domain[i]);
    seen |= domain_bytes.flags[c];
    written[i] = domain_bytes.lower[c];
  }
  if ((seen & kNotAscii) != 0) {
    out.resize(start);
    std::string repaired;
    repaired.reserve(domain.size());
    append_utf8_repaired(repaired, domain);
    if (!domain_to_ascii_idna(repaired, out)) return false;
    seen = 0;
    for (std::size_t i = start; i < out.size(); ++i) seen |= domain_bytes.flags[static_cast<unsigned char>(out[i])];
  }
  // The result must not be empty, nor contain a forbidden domain code point.
  return out.size() != start && (seen & kForbiddenDomain) == 0;
}

bool parse_opaque_host(std::string_view input, std::string& out) {
  for (char c : input) {
    if (is_forbidden_host_code_point(static_cast<unsigned char>(c))) return false;
  }
  append_percent_encoded(out, input, kC0Control);
  return true;
}

}  // namespace

bool parse_host(std::string_view input, bool is_opaque, std::string& out) {
  if (input.front() == '[') {
    if (input.size() < 2 || input.back() != ']') return false;
    std::uint16_t address[8];
    if (!parse_ipv6(input.substr(1, input.size() - 2), address)) return false;
    append_ipv6(out, address);
    return true;
  }
  if (is_opaque) return parse_opaque_host(input, out);

  const std::size_t start = out.size();
  if (input.find('%') == std::string_view::npos) {
    if (!domain_to_ascii(input, out)) return false;
  } else {
    std::string decoded;
    decoded.reserve(input.size());
    percent_decode(input, decoded);
    if (!domain_to_ascii(decoded, out)) return false;
  }
  std::string_view ascii_domain = std::string_view(out).substr(start);
  if (ends_in_a_number(ascii_domain)) {
    std::uint32_t address = 0;
    if (!parse_ipv4(ascii_domain, address)) return false;
    out.resize(start);
    append_ipv4(out, address);
  }
  return true;
}

}  // namespace vitrine::url_detail
