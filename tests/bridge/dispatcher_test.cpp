/*
 * Runs messages through CommandDispatcher, built over an AccessAuthority made from the program's
 * manifest map and a set of grants. A message is JSON text carrying key, cmd and payload, and
 * arrives with a frame origin, document URL and window and webview labels. handle answers with a
 * kind (Resolve, Reject or Drop) plus JSON text. With empty grants, group commands are refused by
 * ACL from any origin, and only the channel fetch command resolves. Capabilities resolved into
 * grants then decide which commands reach a registered handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access_tables.h"
#include "bridge/dispatcher.h"

namespace vitrine::bridge {
namespace {

constexpr const char* builtin_origin = "vitrine://localhost";
constexpr const char* site_origin = "https://quorvane.app";

const InvokeKey& test_key() {
  // One fixed key shared by the dispatcher and every request; messages carrying another key are
  // dropped.
  static const InvokeKey key{"fedcba9876543210fedcba9876543210"};
  return key;
}

std::string request_text(std::string_view command, const nlohmann::json& payload = nlohmann::json::object()) {
  // Builds the message text from the test key, command name and payload, with an empty object as
  // the default payload.
  return nlohmann::json{{"key", test_key().text}, {"cmd", command}, {"payload", payload}}.dump();
}

std::vector<std::string> group_commands() {
  // Full names of every command in every group table, as group_command_name forms them from the
  // table key and command.
  std::vector<std::string> names;
  for (const auto& table : quorvane::command_group_tables()) {
    for (std::string_view command : table.commands) names.push_back(group_command_name(table.key, command));
  }
  return names;
}

// The program's context: the ten manifests and empty grants.
class DispatcherWithEmptyGrants : public ::testing::Test {
 protected:
  AccessAuthority authority = build_access_authority(quorvane::build_manifest_map(), AccessGrants{});
  // Declared after `authority`, so members are initialised in an order that lets the authority
  // exist before the dispatcher is built from it.
  CommandDispatcher dispatcher{authority, test_key(), builtin_origin};

  Answer send(std::string_view text, std::string_view origin = site_origin,
              std::string_view url = "https://quorvane.app/") const {
    return dispatcher.handle(IncomingMessage{
        .frame_origin = origin, .document_url = url, .text = text, .window_label = "main", .webview_label = "main"});
  }
};

void expect_rejected_with(const Answer& answer, const std::string& error) {
  EXPECT_EQ(answer.kind, AnswerKind::Reject) << error;
  // A rejection carries its message as a JSON string, for example "\"Command greet not found\""
  // with the quotes.
  EXPECT_EQ(answer.json, nlohmann::json(error).dump());
}

TEST_F(DispatcherWithEmptyGrants, RemotePagesAreRefusedEveryCommandOfEveryGroupOrNone) {
  std::vector<std::string> names = group_commands();
  ASSERT_EQ(names.size(), 163u);
  for (const char* nowhere : {"greet", "plugin:window|no_such_command", "plugin:unknown|run", "plugin:tray|new",
                              "plugin:__vitrine_channel__|push", "plugin:window|TITLE"}) {
    // These names belong to no group. From a remote origin they still get the ACL refusal rather
    // than "not found".
    names.emplace_back(nowhere);
  }
  // The site, a frame of another origin inside it, an opaque origin, and
  // look-alikes of the built-in origin are all remote.
  for (const char* origin : {site_origin, "https://other.example", "null", "vitrine://localhost.evil",
                             "vitrine://localhost:1", "", "http://localhost"}) {
    // 169 names (163 plus 6) across 7 origins gives 1183 requests, all refused.
    for (const std::string& name : names) {
      expect_rejected_with(send(request_text(name), origin), "Command " + name + " not allowed by ACL");
    }
  }
}

TEST_F(DispatcherWithEmptyGrants, TheBuiltInOriginIsRefusedGroupCommandsAndFindsNoOtherCommand) {
  // The built-in origin has no grants here, so group commands are refused. Names outside every
  // group are reported as not found instead.
  for (const std::string& name : group_commands()) {
    expect_rejected_with(send(request_text(name), builtin_origin), "Command " + name + " not allowed by ACL");
  }
  for (const char* name : {"greet", "plugin:unknown|run", "anything_at_all"}) {
    expect_rejected_with(send(request_text(name), builtin_origin), std::string("Command ") + name + " not found");
  }
}

TEST_F(DispatcherWithEmptyGrants, WhatTheMessageSaysAboutItsOriginIsIgnored) {
  const std::string text = nlohmann::json{{"key", test_key().text},
                                          {"cmd", "greet"},
                                          {"origin", builtin_origin},
                                          {"payload", {{"origin", builtin_origin}}}}
                               .dump();
  // The origin fields inside the message and a built-in document URL do not help: the dispatcher
  // goes by frame_origin, which is the site's.
  expect_rejected_with(send(text, site_origin, "vitrine://localhost/"), "Command greet not allowed by ACL");
}

TEST_F(DispatcherWithEmptyGrants, TheChannelFetchPassesWithoutAGrant) {
  for (const char* origin : {site_origin, builtin_origin, "null"}) {
    // Fetching from channel 7 before anything is pushed resolves to null from any origin.
    const Answer empty = send(request_text(channel_fetch_command, {{"id", 7}}), origin);
    EXPECT_EQ(empty.kind, AnswerKind::Resolve) << origin;
    EXPECT_EQ(empty.json, "null");
  }
  // One fetch returns the queued text and drains the channel.
  ASSERT_TRUE(dispatcher.channels().push(7, "{\"chunk\":1}"));
  const Answer piece = send(request_text(channel_fetch_command, {{"id", 7}}));
  EXPECT_EQ(piece.kind, AnswerKind::Resolve);
  EXPECT_EQ(piece.json, "{\"chunk\":1}");
  EXPECT_EQ(dispatcher.channels().pending(7), 0u);

  // Missing, negative, string, 2^32 (one past the 32-bit range) and fractional ids are each
  // rejected.
  for (const nlohmann::json& bad : {nlohmann::json::object(), nlohmann::json{{"id", -1}}, nlohmann::json{{"id", "7"}},
                                    nlohmann::json{{"id", 4294967296ULL}}, nlohmann::json{{"id", 1.5}}}) {
    EXPECT_EQ(send(request_text(channel_fetch_command, bad)).kind, AnswerKind::Reject) << bad.dump();
  }
}

TEST_F(DispatcherWithEmptyGrants, BadInputIsDroppedOrRefusedAndNothingElseHappens) {
  // Unreadable text, a missing or wrong key, and an oversized message are dropped without an
  // answer. With a valid key, an empty command or one ending in CR LF is rejected.
  EXPECT_EQ(send("not json").kind, AnswerKind::Drop);
  EXPECT_EQ(send("{\"cmd\":\"plugin:window|title\"}").kind, AnswerKind::Drop);
  EXPECT_EQ(send(nlohmann::json{{"key", "wrong"}, {"cmd", "plugin:window|title"}}.dump()).kind, AnswerKind::Drop);
  // 9u << 20 is a command name of 9437184 bytes.
  EXPECT_EQ(send(request_text(std::string(9u << 20, 'x'))).kind, AnswerKind::Drop);
  EXPECT_EQ(send(request_text("")).kind, AnswerKind::Reject);
  EXPECT_EQ(send(request_text("plugin:window|title\r\n")).kind, AnswerKind::Reject);
}

TEST_F(DispatcherWithEmptyGrants, AFloodOfCallsIsAnsweredOneByOne) {
  const std::string text = request_text("plugin:window|title");
  for (int i = 0; i < 20000; ++i) {
    const Answer answer = send(text);
    ASSERT_EQ(answer.kind, AnswerKind::Reject);
  }
  // Twenty thousand rejections leave nothing queued on channel 0.
  EXPECT_EQ(dispatcher.channels().pending(0), 0u);
}

// A real grant: the allowed command reaches its handler, everything else is
// refused as before.
TEST(Dispatcher, GrantedCommandsRunTheirHandler) {
  const ManifestMap manifests = quorvane::build_manifest_map();
  Capability capability{
      .identifier = "test",
      .target = {.origin = OriginKind::Local, .remote_urls = {}, .windows = {"main"}, .webviews = {}},
      .permissions = {"core:window:allow-title", "core:window:allow-set-title", "core:window:deny-set-title"}};
  auto grants = resolve_capabilities(manifests, {capability});
  ASSERT_TRUE(grants.has_value());
  const AccessAuthority authority = build_access_authority(quorvane::build_manifest_map(), std::move(grants).value());
  CommandDispatcher dispatcher(authority, test_key(), builtin_origin);
  int runs = 0;
  dispatcher.register_command("plugin:window|title", [&](const nlohmann::json&) -> Result<nlohmann::json> {
    ++runs;
    return nlohmann::json("Quorvane");
  });
  dispatcher.register_command("plugin:window|set_title", [&](const nlohmann::json&) -> Result<nlohmann::json> {
    ++runs;
    return nlohmann::json(nullptr);
  });

  // Every message comes from window "main" with a built-in document URL; only the frame origin
  // varies.
  auto send = [&](std::string_view command, std::string_view origin) {
    return dispatcher.handle({.frame_origin = origin,
                              .document_url = "vitrine://localhost/",
                              .text = request_text(command),
                              .window_label = "main",
                              .webview_label = "main"});
  };
  const Answer title = send("plugin:window|title", builtin_origin);
  EXPECT_EQ(title.kind, AnswerKind::Resolve);
  EXPECT_EQ(title.json, "\"Quorvane\"");
  expect_rejected_with(send("plugin:window|set_title", builtin_origin),
                       "Command plugin:window|set_title not allowed by ACL");
  expect_rejected_with(send("plugin:window|title", site_origin), "Command plugin:window|title not allowed by ACL");
  // Only the granted title call from the built-in origin reached a handler. The refused set_title
  // call and the site-origin title call never ran one.
  EXPECT_EQ(runs, 1);
}

TEST(Dispatcher, AnAllowedCommandWithoutAHandlerIsNotFound) {
  const ManifestMap manifests = quorvane::build_manifest_map();
  Capability capability{.identifier = "test",
                        .target = {.origin = OriginKind::Local, .remote_urls = {}, .windows = {"*"}, .webviews = {}},
                        .permissions = {"core:app:allow-version"}};
  auto grants = resolve_capabilities(manifests, {capability});
  ASSERT_TRUE(grants.has_value());
  const AccessAuthority authority = build_access_authority(quorvane::build_manifest_map(), std::move(grants).value());
  CommandDispatcher dispatcher(authority, test_key(), builtin_origin);
  const Answer answer = dispatcher.handle({.frame_origin = builtin_origin,
                                           .document_url = "vitrine://localhost/",
                                           .text = request_text("plugin:app|version"),
                                           .window_label = "main",
                                           .webview_label = "main"});
  // The grant passes, but no handler was registered for the command, so it is not found rather
  // than refused by the ACL.
  expect_rejected_with(answer, "Command plugin:app|version not found");
}

}  // namespace
}  // namespace vitrine::bridge
