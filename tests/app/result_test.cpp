/*
 * Checks Result and Error: how VITRINE_TRY passes errors on, move-only values, the void form,
 * death on reading the wrong side, and the detailed text of system and plain errors. parse_digit
 * and add_digits form a small chain in which the first failing digit decides the error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vitrine/result.h"

namespace vitrine {
namespace {

Result<int> parse_digit(char c) {
  if (c < '0' || c > '9') return Error(ErrorKind::InvalidInput, std::string("not a digit: ") + c);
  return c - '0';
}

Result<int> add_digits(char a, char b) {
  // VITRINE_TRY yields the value or returns the error from add_digits at once. With '3' and 'x',
  // the second call fails and its message comes back unchanged.
  int left = VITRINE_TRY(parse_digit(a));
  int right = VITRINE_TRY(parse_digit(b));
  return left + right;
}

TEST(Result, TryReturnsTheFirstErrorAndOtherwiseTheValue) {
  EXPECT_EQ(add_digits('3', '4').value(), 7);
  auto failed = add_digits('3', 'x');
  ASSERT_TRUE(failed.has_error());
  EXPECT_EQ(failed.error().message(), "not a digit: x");
}

TEST(Result, HoldsMoveOnlyValues) {
  Result<std::unique_ptr<int>> held = std::make_unique<int>(5);
  std::unique_ptr<int> taken = std::move(held).value();
  EXPECT_EQ(*taken, 5);
}

TEST(Result, VoidResultCarriesAnError) {
  Result<void> fine = Ok{};
  EXPECT_TRUE(fine.has_value());
  Result<void> broken = Error(ErrorKind::Window, "no display");
  EXPECT_EQ(broken.error().text(), "no display");
}

TEST(Result, WrongAccessIsACheckedFailure) {
  Result<int> broken = Error(ErrorKind::InvalidInput, "bad");
  EXPECT_DEATH((void)broken.value(), "value\\(\\) on an error");
  Result<int> fine = 1;
  EXPECT_DEATH((void)fine.error(), "error\\(\\) on a value");
}

TEST(Error, DetailedFormOfASystemErrorHasCodeKindAndText) {
  Error error = Error::from_errno(EAGAIN);
  // The system form shows the errno value, a kind and the system's text; plain errors show only
  // their kind and message.
  EXPECT_EQ(error.detailed(), "Os { code: 11, kind: WouldBlock, message: \"Resource temporarily unavailable\" }");
  EXPECT_EQ(Error(ErrorKind::Runtime, "gone").detailed(), "Runtime(\"gone\")");
}

}  // namespace
}  // namespace vitrine
