// vitrine-url: what the URL parser makes of each input, for checking it
// against public test data.
//
// Reads one JSON value per line on standard input: a string (the input) or
// an object {"input": ..., "base": ...}. Prints one JSON object per line
// with "input", "failure" and, on success, the URL API's getters.

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "vitrine/url.h"

namespace {

nlohmann::ordered_json describe(const std::string& input, const std::optional<std::string>& base_text) {
  nlohmann::ordered_json answer;
  answer["input"] = input;
  if (base_text) answer["base"] = *base_text;
  std::optional<vitrine::Url> base;
  if (base_text) {
    auto parsed_base = vitrine::parse_url(*base_text);
    if (parsed_base.has_error()) {
      answer["failure"] = true;
      return answer;
    }
    base = std::move(parsed_base).value();
  }
  auto parsed = vitrine::parse_url(input, base ? &*base : nullptr);
  if (parsed.has_error()) {
    answer["failure"] = true;
    return answer;
  }
  const vitrine::Url& url = parsed.value();
  auto text = [](std::string_view s) { return std::string(s); };
  answer["failure"] = false;
  answer["href"] = url.href();
  answer["protocol"] = text(url.protocol());
  answer["username"] = text(url.username());
  answer["password"] = text(url.password());
  answer["host"] = text(url.host());
  answer["hostname"] = text(url.hostname());
  answer["port"] = text(url.port());
  answer["pathname"] = text(url.pathname());
  answer["search"] = text(url.search());
  answer["hash"] = text(url.hash());
  return answer;
}

}  // namespace

int main() {
  std::string line;
  int status = 0;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    // Invalid UTF-8 in the parser's answers (from bad input) is replaced
    // rather than thrown about.
    const auto dump = [](const nlohmann::ordered_json& j) {
      return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
    if (request.is_string()) {
      std::cout << dump(describe(request.get<std::string>(), std::nullopt)) << '\n';
    } else if (request.is_object() && request.contains("input") && request["input"].is_string()) {
      std::optional<std::string> base;
      if (request.contains("base") && request["base"].is_string()) base = request["base"].get<std::string>();
      std::cout << dump(describe(request["input"].get<std::string>(), base)) << '\n';
    } else {
      std::cerr << "vitrine-url: not a JSON string or {\"input\": ..., \"base\": ...}: " << line << '\n';
      status = 2;
    }
  }
  return status;
}
