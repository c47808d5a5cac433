/*
 * Parses and formats semantic versions by the grammar below: a single-pass parser walks the text
 * with one position, reading the three numbers, then an optional pre-release after "-" and
 * optional build metadata after "+", and fails with the position of the first byte that breaks a
 * rule. Formatting joins the parts back, so a parsed version formats to its original text.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vitrine/package.h"

namespace vitrine {

namespace {

// Semantic Versioning 2.0.0:
//   version    = core ["-" pre-release] ["+" build]
//   core       = number "." number "." number
//   number     = "0" / nonzero-digit *digit          (fits in 64 bits)
//   pre-release, build = identifier *("." identifier)
//   identifier = 1*( ALPHA / DIGIT / "-" )
// A pre-release identifier made of digits only is a number and must not
// start with "0" unless it is "0"; build identifiers may.

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_identifier_char(char c) { return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'; }

// The character as an error message shows it: printable ASCII quoted, any
// other byte in hex, so that the message itself stays plain text.
std::string describe_char(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // The cast to unsigned lets bytes above 0x7f, negative as char, compare and index correctly;
  // 0xc3 shows as "byte 0xc3".
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
  static constexpr char hex[] = "0123456789abcdef";
  return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 0xf];
}

Error version_error(const std::string& what, std::size_t position) {
  return Error(ErrorKind::Version, what + " at position " + std::to_string(position));
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Result<SemanticVersion> parse() {
    if (text_.empty()) return Error(ErrorKind::Version, "empty version text");
    SemanticVersion version;
    version.major = VITRINE_TRY(number("major"));
    VITRINE_TRY(expect_dot("minor"));
    version.minor = VITRINE_TRY(number("minor"));
    VITRINE_TRY(expect_dot("patch"));
    version.patch = VITRINE_TRY(number("patch"));
    // Pre-release has to come before build metadata: "1.0.0+b-x" keeps "b-x" as one build
    // identifier, since "-" is an identifier character.
    if (peek() == '-') {
      ++position_;
      version.pre_release = VITRINE_TRY(identifiers("pre-release", true));
    }
    if (peek() == '+') {
      ++position_;
      version.build = VITRINE_TRY(identifiers("build metadata", false));
    }
    // Anything left over, such as the space in "1.2.3 ", is an error at its position, here 5.
    if (!at_end()) return version_error("unexpected character " + describe_char(peek()), position_);
    return version;
  }

 private:
  bool at_end() const { return position_ >= text_.size(); }
  // At the end peek gives NUL, which matches none of the characters the parser looks for.
  char peek() const { return at_end() ? '\0' : text_[position_]; }

  Result<void> expect_dot(const char* next_part) {
    if (at_end()) return version_error(std::string("missing ") + next_part + " version number", position_);
    if (peek() != '.')
      return version_error("unexpected character " + describe_char(peek()) + ", expected '.' before the " + next_part +
                               " version number",
                           position_);
    ++position_;
    return Ok{};
  }

  Result<std::uint64_t> number(const char* part) {
    // start is kept so that every error points at the number's first byte, even after digits were
    // read.
    const std::size_t start = position_;
    if (at_end()) return version_error(std::string("missing ") + part + " version number", start);
    if (!is_digit(peek()))
      return version_error(
          "unexpected character " + describe_char(peek()) + ", expected the " + part + " version number", start);
    // "0" alone is accepted, but "01" fails before any digit is read.
    if (peek() == '0' && position_ + 1 < text_.size() && is_digit(text_[position_ + 1]))
      return version_error(std::string("leading zero in the ") + part + " version number", start);
    std::uint64_t value = 0;
    while (!at_end() && is_digit(peek())) {
      const auto digit = static_cast<std::uint64_t>(peek() - '0');
      // Checks before multiplying: with value 1844674407370955161, a next digit of 5 still fits
      // (18446744073709551615) and a 6 fails.
      if (value > (UINT64_MAX - digit) / 10)
        return version_error(std::string(part) + " version number does not fit in 64 bits", start);
      value = value * 10 + digit;
      ++position_;
    }
    return value;
  }

  // One or more dot-separated identifiers, up to the end or, for the
  // pre-release, up to the "+" that starts the build metadata.
  Result<std::vector<std::string>> identifiers(const char* part, bool is_pre_release) {
    std::vector<std::string> list;
    while (true) {
      const std::size_t start = position_;
      bool digits_only = true;
      while (!at_end() && is_identifier_char(peek())) {
        digits_only = digits_only && is_digit(peek());
        ++position_;
      }
      // Only the pre-release stops at "+"; inside build metadata a "+" is an unexpected character.
      const bool ends_identifier = at_end() || peek() == '.' || (is_pre_release && peek() == '+');
      if (!ends_identifier)
        return version_error("unexpected character " + describe_char(peek()) + " in " + part, position_);
      // Catches an empty identifier, as in "1.0.0-" or "1.0.0-a..b".
      if (position_ == start) return version_error(std::string("empty ") + part + " identifier", start);
      // Only numeric pre-release identifiers longer than one digit may not start with 0: "01"
      // fails, while "0", "0a" and build "01" pass.
      if (is_pre_release && digits_only && position_ - start > 1 && text_[start] == '0')
        return version_error(std::string("leading zero in numeric ") + part + " identifier", start);
      list.emplace_back(text_.substr(start, position_ - start));
      if (peek() != '.') return list;
      ++position_;
    }
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

void append_identifiers(std::string& out, char lead, const std::vector<std::string>& identifiers) {
  // Nothing is written for an empty list, so a version without pre-release or build formats as
  // just "1.2.3".
  if (identifiers.empty()) return;
  out += lead;
  for (std::size_t i = 0; i < identifiers.size(); ++i) {
    if (i > 0) out += '.';
    out += identifiers[i];
  }
}

}  // namespace

Result<SemanticVersion> parse_semantic_version(std::string_view text) { return Parser(text).parse(); }

std::string format_semantic_version(const SemanticVersion& version) {
  std::string out =
      std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
  append_identifiers(out, '-', version.pre_release);
  append_identifiers(out, '+', version.build);
  return out;
}

}  // namespace vitrine
