// IPv4 and IPv6 hosts: parsing and serialization.

#include <charconv>

#include "url_detail.h"

namespace vitrine::url_detail {

namespace {

// Numbers above this are all "too big" alike; saturating keeps them bounded.
constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;

// The IPv4 number parser: decimal, "0x" hex or "0" octal. An empty number
// after its prefix is zero.
bool parse_ipv4_number(std::string_view input, std::uint64_t& value) {
  // An empty part fails, so an input such as "1..2" is refused here. "0x" alone passes as zero,
  // because the digit loop below sees no digits after the prefix.
  if (input.empty()) return false;
  unsigned radix = 10;
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    radix = 16;
    input.remove_prefix(2);
  } else if (input.size() >= 2 && input[0] == '0') {
    radix = 8;
    input.remove_prefix(1);
  }
  value = 0;
  for (char ch : input) {
    const auto c = static_cast<unsigned char>(ch);
    unsigned digit = 0;
    if (is_ascii_digit(c)) {
      digit = c - '0';
    } else if (radix == 16 && is_ascii_hex_digit(c)) {
      // OR-ing with 0x20 lower-cases an ASCII letter, so 'F' and 'f' both give 15.
      digit = (c | 0x20) - 'a' + 10;
    } else {
      return false;
    }
    // This rejects digits the radix does not allow, for example "8" or "9" in an octal number.
    if (digit >= radix) return false;
    value = value * radix + digit;
    // Saturation keeps a long run of digits from overflowing. Any saturated value is above 2^32,
    // so parse_ipv4 still rejects it.
    if (value > kSaturated) value = kSaturated;
  }
  return true;
}

}  // namespace

bool ends_in_a_number(std::string_view domain) {
  // The last label, ignoring one trailing empty label.
  if (!domain.empty() && domain.back() == '.') {
    // A domain that is only "." has no last label to test.
    if (domain.size() == 1) return false;
    domain.remove_suffix(1);
  }
  std::size_t dot = domain.rfind('.');
  std::string_view last = dot == std::string_view::npos ? domain : domain.substr(dot + 1);
  // Every number, "0x" ones included, starts with a digit.
  if (last.empty() || !is_ascii_digit(static_cast<unsigned char>(last[0]))) return false;
  bool all_digits = true;
  for (char c : last) all_digits = all_digits && is_ascii_digit(static_cast<unsigned char>(c));
  // An all-digit label counts even when it is not valid octal, for example "09". The parse below
  // is only needed for forms with letters, such as "0x1f".
  if (all_digits) return true;
  std::uint64_t ignored = 0;
  return parse_ipv4_number(last, ignored);
}

bool parse_ipv4(std::string_view input, std::uint32_t& address) {
  if (!input.empty() && input.back() == '.' && input.size() > 1) input.remove_suffix(1);
  std::uint64_t numbers[4] = {};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = input.find('.', start);
    std::string_view part = input.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // The count is checked before each part is parsed, so a fifth part fails.
    if (count == 4) return false;  // more than four parts
    if (!parse_ipv4_number(part, numbers[count])) return false;
    ++count;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    if (numbers[i] > 255) return false;
  }
  // The last part fills every byte the earlier parts leave free. For example, "1.2.65535" has
  // count 3, so the limit is 2^16 and the result is 0x0102FFFF.
  const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - count));
  if (numbers[count - 1] >= limit) return false;
  std::uint64_t ipv4 = numbers[count - 1];
  for (std::size_t i = 0; i + 1 < count; ++i) ipv4 += numbers[i] << (8 * (3 - i));
  address = static_cast<std::uint32_t>(ipv4);
  return true;
}

void append_ipv4(std::string& out, std::uint32_t address) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    char digits[4];
    // Each octet fits in the 4-byte buffer because 255 needs three digits.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, (address >> shift) & 0xff);
    (void)ec;
    out.append(digits, static_cast<std::size_t>(end - digits));
    if (shift != 0) out += '.';
  }
}

bool parse_ipv6(std::string_view input, std::uint16_t (&address)[8]) {
  for (auto& piece : address) piece = 0;
  std::size_t piece_index = 0;
  // SIZE_MAX means no "::" has been seen.
  std::size_t compress = SIZE_MAX;
  std::size_t pointer = 0;
  const std::size_t n = input.size();
  auto at = [&](std::size_t i) -> int { return i < n ? static_cast<unsigned char>(input[i]) : -1; };

  // A leading colon must begin "::". Both colons are consumed and compress is set to 1.
  if (at(pointer) == ':') {
    if (at(pointer + 1) != ':') return false;
    pointer += 2;
    ++piece_index;
    compress = piece_index;
  }
  while (at(pointer) != -1) {
    if (piece_index == 8) return false;
    // A colon at the start of a piece is the second half of "::", because a piece's own trailing
    // colon was already consumed below.
    if (at(pointer) == ':') {
      if (compress != SIZE_MAX) return false;
      ++pointer;
      ++piece_index;
      compress = piece_index;
      continue;
    }
    unsigned value = 0;
    std::size_t length = 0;
    // At most four hex digits are read. A fifth digit is then rejected below, since it is neither
    // ":" nor the end.
    while (length < 4 && at(pointer) != -1 && is_ascii_hex_digit(static_cast<unsigned char>(at(pointer)))) {
      const auto c = static_cast<unsigned char>(at(pointer));
      value = value * 16 + (is_ascii_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
      ++pointer;
      ++length;
    }
    if (at(pointer) == '.') {
      // An IPv4 address in the last two pieces.
      if (length == 0) return false;
      // The digits are re-read as the first decimal number of an embedded IPv4 address.
      pointer -= length;
      // The IPv4 address needs two free pieces.
      if (piece_index > 6) return false;
      int numbers_seen = 0;
      while (at(pointer) != -1) {
        int ipv4_piece = -1;
        if (numbers_seen > 0) {
          if (at(pointer) == '.' && numbers_seen < 4) {
            ++pointer;
          } else {
            return false;
          }
        }
        if (at(pointer) == -1 || !is_ascii_digit(static_cast<unsigned char>(at(pointer)))) return false;
        while (at(pointer) != -1 && is_ascii_digit(static_cast<unsigned char>(at(pointer)))) {
          const int number = at(pointer) - '0';
          if (ipv4_piece == -1) {
            ipv4_piece = number;
          } else if (ipv4_piece == 0) {
            return false;  // no leading zeros
          } else {
            ipv4_piece = ipv4_piece * 10 + number;
          }
          if (ipv4_piece > 255) return false;
          ++pointer;
        }
        address[piece_index] = static_cast<std::uint16_t>(address[piece_index] * 0x100 + ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
      }
      if (numbers_seen != 4) return false;
      break;
    }
    if (at(pointer) == ':') {
      ++pointer;
      // A single trailing colon such as "1:" fails.
      if (at(pointer) == -1) return false;
    } else if (at(pointer) != -1) {
      return false;
    }
    address[piece_index] = static_cast<std::uint16_t>(value);
    ++piece_index;
  }
  if (compress != SIZE_MAX) {
    // The pieces written after the "::" are moved to the end. For "1::2", compress is 2 and
    // piece_index is 3, so address[2] swaps with address[7], giving 1:0:0:0:0:0:0:2.
    std::size_t swaps = piece_index - compress;
    piece_index = 7;
    while (piece_index != 0 && swaps > 0) {
      std::swap(address[piece_index], address[compress + swaps - 1]);
      --piece_index;
      --swaps;
    }
  } else if (piece_index != 8) {
    return false;
  }
  return true;
}

void append_ipv6(std::string& out, const std::uint16_t (&address)[8]) {
  // Compress the first longest run of two or more zero pieces.
  std::size_t compress = SIZE_MAX;
  // Starting at 1 with a strict ">" means only runs of two or more zero pieces are compressed, and
  // among equal runs the first one wins.
  std::size_t longest = 1;
  for (std::size_t i = 0; i < 8;) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < 8 && address[j] == 0) ++j;
    if (j - i > longest) {
      longest = j - i;
      compress = i;
    }
    i = j;
  }
  out += '[';
  bool ignore0 = false;
  for (std::size_t i = 0; i < 8; ++i) {
    // ignore0 is cleared at the first nonzero piece, so only the compressed run is skipped.
    if (ignore0 && address[i] == 0) continue;
    ignore0 = false;
    if (compress == i) {
      // The previous piece already wrote its ":", so only the first position needs "::". A run at
      // the end yields "1::" because the zero pieces after it write nothing.
      out += i == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    char digits[4];
    // to_chars with base 16 writes lower-case digits without leading zeros, at most four of them.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, address[i], 16);
    (void)ec;
    out.append(digits, static_cast<std::size_t>(end - digits));
    if (i != 7) out += ':';
  }
  out += ']';
}

}  // namespace vitrine::url_detail
