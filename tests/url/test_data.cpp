/*
 * Loads the shared URL test JSON and makes exact-size copies of strings for parser tests.
 * load_test_data reads the whole file in binary mode and runs the raw text through
 * replace_lone_surrogates before parsing it. ExactBuffer owns its bytes through a unique_ptr, so a
 * view() must not outlive its buffer.
 */
#include "test_data.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vitrine::url_test {

namespace {

bool is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The code unit of a "\uXXXX" escape at `i`, or -1.
long escape_at(const std::string& text, std::size_t i) {
  // The bounds check comes before any indexing, so a backslash near the end of the text yields -1
  // instead of a read past it.
  if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    if (!is_hex(text[k])) return -1;
  }
  return std::stol(text.substr(i + 2, 4), nullptr, 16);
}

std::string replace_lone_surrogates(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    const long unit = escape_at(text, i);
    if (unit >= 0xd800 && unit <= 0xdbff) {
      const long next = escape_at(text, i + 6);
      if (next >= 0xdc00 && next <= 0xdfff) {
        out.append(text, i, 12);
      } else {
        out += "\\uFFFD";
      }
      i += unit >= 0 && next >= 0xdc00 && next <= 0xdfff ? 11 : 5;
    } else if (unit >= 0xdc00 && unit <= 0xdfff) {
      out += "\\uFFFD";
      i += 5;
    } else {
      // Any other escape, "\\" included, is copied whole.
      out.append(text, i, 2);
      ++i;
    }
  }
  return out;
}

}  // namespace

nlohmann::json load_test_data(const std::string& name) {
  const std::string path = std::string(VITRINE_URL_TEST_DATA) + "/" + name;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::stringstream content;
  content << file.rdbuf();
  return nlohmann::json::parse(replace_lone_surrogates(content.str()));
}

ExactBuffer::ExactBuffer(std::string_view text) : data_(new char[text.size()]), size_(text.size()) {
  // Skipped for empty text, whose data() may be null, while new char[0] still gives a block of its
  // own.
  if (size_ != 0) std::memcpy(data_.get(), text.data(), size_);
}

}  // namespace vitrine::url_test
