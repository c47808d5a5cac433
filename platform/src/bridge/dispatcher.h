#pragma once
// Decides and answers every request that reaches the host from a page.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "channel_store.h"
#include "vitrine/acl.h"
#include "vitrine/app.h"
#include "wire.h"

namespace vitrine::bridge {

// What the extension recorded about the calling frame, and the message.
struct IncomingMessage {
  std::string_view frame_origin;  // serialized origin of the calling frame's document
  std::string_view document_url;  // that document's address
  std::string_view text;          // the page's message, unparsed
  std::string_view window_label;  // of the web view the message came through
  std::string_view webview_label;
};

struct Answer {
  AnswerKind kind = AnswerKind::Drop;
  std::string json;  // Resolve: the value; Reject: the error text as a JSON string
};

// A command the platform runs once the authority has allowed it.
using CommandHandler = std::function<Result<nlohmann::json>(const nlohmann::json& payload)>;

class CommandDispatcher {
 public:
  // `authority` and `key` must outlive the dispatcher. `builtin_origin` is
  // the serialized origin of the platform's asset protocol; every other
  // origin, opaque ones ("null") included, counts as remote.
  CommandDispatcher(const AccessAuthority& authority, const InvokeKey& key, std::string builtin_origin);

  // Commands the platform implements; none is registered by default.
  void register_command(std::string name, CommandHandler handler);

  Answer handle(const IncomingMessage& message) const;

  ChannelStore& channels() const { return channels_; }

 private:
  Answer fetch_channel(const nlohmann::json& payload) const;

  const AccessAuthority& authority_;
  const InvokeKey& key_;
  std::string builtin_origin_;
  std::map<std::string, CommandHandler, std::less<>> commands_;
  mutable ChannelStore channels_;
};

// The refusal texts pages receive.
std::string not_allowed_text(std::string_view command);
std::string not_found_text(std::string_view command);

}  // namespace vitrine::bridge
