#include "page_message.h"

#include <algorithm>

namespace vitrine::bridge {

bool same_secret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

bool is_valid_command_name(std::string_view name) {
  return !name.empty() && name.size() <= max_command_name_bytes &&
         std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

ParsedMessage parse_page_message(std::string_view text, const InvokeKey& key) {
  if (text.size() > max_message_bytes) return Dropped{"message too large"};
  // No exceptions: a parse failure gives a discarded value. Depth is bounded
  // by the size limit above.
  nlohmann::json message = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded() || !message.is_object()) return Dropped{"not a JSON object"};

  // Without the process's key the message did not come from the platform's
  // bridge script: nothing about it is answered.
  const auto key_field = message.find("key");
  if (key_field == message.end() || !key_field->is_string() ||
      !same_secret(key_field->get_ref<const std::string&>(), key.text)) {
    return Dropped{"missing or wrong key"};
  }

  const auto command = message.find("cmd");
  if (command == message.end() || !command->is_string()) return Malformed{"invalid request: cmd must be a string"};
  const auto& name = command->get_ref<const std::string&>();
  if (!is_valid_command_name(name)) return Malformed{"invalid request: invalid command name"};

  PageRequest request{.command = name};
  if (const auto payload = message.find("payload"); payload != message.end()) {
    if (!payload->is_object()) return Malformed{"invalid request: payload must be an object"};
    request.payload = std::move(*payload);
  }
  return request;
}

}  // namespace vitrine::bridge
