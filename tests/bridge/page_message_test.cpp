/*
 * Tests parse_page_message, which sorts each text posted by the page into a PageRequest, a Dropped
 * result or a Malformed one carrying an error. The message helper builds a JSON object from the
 * key, the command and optional extra members, and each case changes one of them. A text that is
 * not a JSON object, or whose key does not match as a whole string, is dropped. A text with the
 * right key but a bad command or payload gets an error beginning "invalid request: ". The command
 * name rules and the whole-string secret comparison are also tested on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "bridge/page_message.h"

namespace vitrine::bridge {
namespace {

// One key shared by every test and built once; the cases below shorten it, lengthen it, change its
// last digit or its case.
const InvokeKey& test_key() {
  static const InvokeKey key{"0123456789abcdef0123456789abcdef"};
  return key;
}

// key_json and cmd_json are pasted in as raw JSON, so a caller can put null, a number or an array
// there. extra follows the command and brings its own leading comma, as in
// ",\"payload\":{\"a\":1}".
std::string message(const std::string& cmd_json, const std::string& key_json = "\"" + test_key().text + "\"",
                    const std::string& extra = "") {
  return "{\"key\":" + key_json + ",\"cmd\":" + cmd_json + extra + "}";
}

TEST(PageMessage, AcceptsAWellFormedRequest) {
  auto parsed = parse_page_message(
      message("\"plugin:window|title\"", "\"" + test_key().text + "\"", ",\"payload\":{\"a\":1}"), test_key());
  ASSERT_TRUE(std::holds_alternative<PageRequest>(parsed));
  const auto& request = std::get<PageRequest>(parsed);
  EXPECT_EQ(request.command, "plugin:window|title");
  EXPECT_EQ(request.payload, nlohmann::json({{"a", 1}}));

  // With no payload member, the parsed payload must still be a JSON object rather than null.
  auto without_payload = parse_page_message(message("\"greet\""), test_key());
  ASSERT_TRUE(std::holds_alternative<PageRequest>(without_payload));
  EXPECT_TRUE(std::get<PageRequest>(without_payload).payload.is_object());
}

TEST(PageMessage, DropsWhatDidNotComeFromTheBridgeScript) {
  // Each of these is not a JSON object, lacks the key, or has a key that is not exactly the test
  // key as a string. The non-UTF-8 command is dropped even though its key is right. The
  // 300000-deep array must be dropped, not crash the parser.
  const std::string dropped[] = {
      "",
      "not json",
      "{",
      "[1,2,3]",
      "\"a string\"",
      "null",
      "42",
      "{}",
      message("\"greet\"", "\"" + test_key().text.substr(1) + "\""),  // a key one digit short
      message("\"greet\"", "\"" + test_key().text + "0\""),           // one digit long
      message("\"greet\"", "\"0123456789abcdef0123456789abcdee\""),   // last digit differs
      message("\"greet\"", "\"0123456789ABCDEF0123456789ABCDEF\""),   // case differs
      message("\"greet\"", "null"),
      message("\"greet\"", "[\"" + test_key().text + "\"]"),
      message("\"greet\"", "123"),
      "{\"cmd\":\"greet\"}",
      std::string("{\"key\":\"") + test_key().text + "\",\"cmd\":\"gr\xff\xfe\"}",  // not UTF-8
      std::string(300000, '[') + std::string(300000, ']'),                          // deep, but no object
  };
  for (const std::string& text : dropped) {
    // Only the first 80 characters are streamed, so a failing case is named without printing the
    // 600000-byte one in full.
    EXPECT_TRUE(std::holds_alternative<Dropped>(parse_page_message(text, test_key()))) << text.substr(0, 80);
  }
}

TEST(PageMessage, DropsMessagesAboveTheSizeLimitBeforeParsing) {
  // 8u << 20 is 8 MiB of command name, far above the limit; the second text is one byte over
  // max_message_bytes, and both must come back Dropped.
  const std::string huge_name(8u << 20, 'a');
  EXPECT_TRUE(std::holds_alternative<Dropped>(parse_page_message(message("\"" + huge_name + "\""), test_key())));
  const std::string just_over(max_message_bytes + 1, ' ');
  EXPECT_TRUE(std::holds_alternative<Dropped>(parse_page_message(just_over, test_key())));
}

TEST(PageMessage, AnswersMalformedRequestsThatCarryTheKey) {
  // Every case carries the right key, so each must be answered as Malformed. The command may not
  // be a non-string, empty, too long, or hold a control character, a space or a non-ASCII
  // character. The payload may not be anything but an object, null included. cmd may not be
  // missing, even when the payload is deeply nested.
  const std::string malformed[] = {
      message("null"),
      message("42"),
      message("[\"greet\"]"),
      message("{\"name\":\"greet\"}"),
      message("\"\""),
      message("\"" + std::string(max_command_name_bytes + 1, 'a') + "\""),
      message("\"plugin:window|title\\u0000\""),
      message("\"plugin:window|title\\n\""),
      message("\"\\u001b[31mred\""),
      message("\"two words\""),
      message("\"caf\\u00e9\""),
      message("\"greet\"", "\"" + test_key().text + "\"", ",\"payload\":[1]"),
      message("\"greet\"", "\"" + test_key().text + "\"", ",\"payload\":\"x\""),
      message("\"greet\"", "\"" + test_key().text + "\"", ",\"payload\":null"),
      "{\"key\":\"" + test_key().text + "\"}",
      "{\"key\":\"" + test_key().text + "\",\"payload\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
  };
  for (const std::string& text : malformed) {
    const auto parsed = parse_page_message(text, test_key());
    ASSERT_TRUE(std::holds_alternative<Malformed>(parsed)) << text.substr(0, 80);
    // rfind with position 0 can only match at the start, so this checks that the error begins with
    // the prefix.
    EXPECT_EQ(std::get<Malformed>(parsed).error.rfind("invalid request: ", 0), 0u);
  }
}

// Exactly max_command_name_bytes passes and one more fails; ':', '_' and '|' are allowed, while
// tab and DEL (0x7f) are not.
TEST(PageMessage, CommandNamesOfTheLongestAllowedLengthPass) {
  EXPECT_TRUE(is_valid_command_name(std::string(max_command_name_bytes, 'a')));
  EXPECT_TRUE(is_valid_command_name("plugin:__vitrine_channel__|fetch"));
  EXPECT_FALSE(is_valid_command_name(std::string(max_command_name_bytes + 1, 'a')));
  EXPECT_FALSE(is_valid_command_name("tab\there"));
  EXPECT_FALSE(is_valid_command_name("\x7f"));
}

// Length counts as much as content: a prefix is not the same secret, and two empty strings are.
TEST(PageMessage, SecretsCompareWhole) {
  EXPECT_TRUE(same_secret("abc", "abc"));
  EXPECT_FALSE(same_secret("abc", "abd"));
  EXPECT_FALSE(same_secret("abc", "ab"));
  EXPECT_FALSE(same_secret("", "a"));
  EXPECT_TRUE(same_secret("", ""));
}

}  // namespace
}  // namespace vitrine::bridge
