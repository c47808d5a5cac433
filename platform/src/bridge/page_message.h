#pragma once
// The request a page's bridge script sends, and how it is checked.
//
// The message text comes from any script of any frame: it is untrusted input
// and is checked completely before anything acts on it.

#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "vitrine/app.h"
#include "wire.h"

namespace vitrine::bridge {

// {"key": "<invoke key>", "cmd": "<command name>", "payload": {...}}; the
// payload is optional and must be an object when present.
struct PageRequest {
  std::string command;
  nlohmann::json payload = nlohmann::json::object();
};

// Not ours to answer: not JSON, not an object, or without the right key.
struct Dropped {
  const char* reason;
};

// Ours, but malformed: answered with this error text.
struct Malformed {
  std::string error;
};

using ParsedMessage = std::variant<PageRequest, Dropped, Malformed>;

inline constexpr std::size_t max_command_name_bytes = 256;

ParsedMessage parse_page_message(std::string_view text, const InvokeKey& key);

// Compares in time that does not depend on where the texts differ.
bool same_secret(std::string_view a, std::string_view b);

// Command names are printable ASCII without spaces, 1 to 256 bytes.
bool is_valid_command_name(std::string_view name);

}  // namespace vitrine::bridge
