#include "dispatcher.h"

#include <variant>

#include "page_message.h"

namespace vitrine::bridge {

namespace {

Answer reject(std::string_view error) { return {AnswerKind::Reject, nlohmann::json(std::string(error)).dump()}; }

Answer resolve(const nlohmann::json& value) {
  // Replace, never throw, on text that is not UTF-8.
  return {AnswerKind::Resolve, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace

std::string not_allowed_text(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

std::string not_found_text(std::string_view command) { return "Command " + std::string(command) + " not found"; }

CommandDispatcher::CommandDispatcher(const AccessAuthority& authority, const InvokeKey& key, std::string builtin_origin)
    : authority_(authority), key_(key), builtin_origin_(std::move(builtin_origin)) {}

void CommandDispatcher::register_command(std::string name, CommandHandler handler) {
  commands_.insert_or_assign(std::move(name), std::move(handler));
}

Answer CommandDispatcher::fetch_channel(const nlohmann::json& payload) const {
  std::uint64_t id = 0;
  if (!payload.contains("id") || !payload.at("id").is_number_unsigned() ||
      (id = payload.at("id").get<std::uint64_t>()) > UINT32_MAX) {
    return reject("invalid request: channel id must be a 32-bit unsigned number");
  }
  auto piece = channels_.fetch(static_cast<ChannelStore::ChannelId>(id));
  if (!piece.has_value()) return resolve(nullptr);
  return {AnswerKind::Resolve, std::move(*piece)};
}

Answer CommandDispatcher::handle(const IncomingMessage& message) const {
  ParsedMessage parsed = parse_page_message(message.text, key_);
  if (std::holds_alternative<Dropped>(parsed)) return {AnswerKind::Drop, {}};
  if (const auto* malformed = std::get_if<Malformed>(&parsed)) return reject(malformed->error);
  const PageRequest& request = std::get<PageRequest>(parsed);

  if (request.command == channel_fetch_command) return fetch_channel(request.payload);

  // Threat model: the origin is the one the web process read from the calling
  // frame's document, never anything the message says. Only the built-in
  // origin is local; the site, any frame inside it, and opaque origins are
  // remote and reach nothing without a grant.
  const OriginKind kind = message.frame_origin == builtin_origin_ ? OriginKind::Local : OriginKind::Remote;
  const Decision decision = authority_.decide(CommandRequest{
      .command = request.command,
      .origin = {.kind = kind, .document_url = message.document_url},
      .window_label = message.window_label,
      .webview_label = message.webview_label,
  });
  switch (decision.verdict) {
    case Verdict::NotAllowed: return reject(not_allowed_text(request.command));
    case Verdict::ApplicationOwned:
      // The application installs no command handler of its own.
      return reject(not_found_text(request.command));
    case Verdict::Allowed: break;
  }
  const auto command = commands_.find(request.command);
  if (command == commands_.end()) return reject(not_found_text(request.command));
  auto result = command->second(request.payload);
  if (result.has_error()) return reject(result.error().text());
  return resolve(result.value());
}

}  // namespace vitrine::bridge
