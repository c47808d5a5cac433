#pragma once
// Loading the web-platform-tests URL data shared beside the repository.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vitrine::url_test {

// The parsed JSON file `name` of the shared URL test data. Lone UTF-16
// surrogates in its escapes become U+FFFD first, as a browser's conversion
// of the test's string to a USVString does.
nlohmann::json load_test_data(const std::string& name);

// A copy of `text` in a heap block of exactly its size, so that the address
// sanitizer sees any read past its end.
class ExactBuffer {
 public:
  explicit ExactBuffer(std::string_view text);
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_;
};

}  // namespace vitrine::url_test
