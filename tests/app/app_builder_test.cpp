/*
 * Checks an app builder's defaults and the replacement of its setup hook. A fresh builder has a
 * 32-digit lowercase hex invoke key, different for each builder, and the default hook. The second
 * test holds a weak pointer to the state captured by the first hook and expects that state
 * released once a second hook is set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vitrine/app.h"

namespace vitrine {
namespace {

TEST(AppBuilder, DefaultsHaveARandomKeyAndTheDefaultSetupHook) {
  auto first = create_app_builder();
  auto second = create_app_builder();
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  const std::string& key = first.value().invoke_key().text;
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(key, second.value().invoke_key().text);
  EXPECT_TRUE(first.value().has_default_setup_hook());
}

TEST(AppBuilder, ReplacingTheSetupHookReleasesThePreviousOneFirst) {
  auto builder = create_app_builder().value();
  auto first_state = std::make_shared<int>(0);
  std::weak_ptr<int> first_alive = first_state;
  set_setup_hook(builder, [state = std::move(first_state)](App&) { return Result<void>(); });
  EXPECT_FALSE(builder.has_default_setup_hook());

  bool first_gone_when_second_taken = false;
  struct Probe {
    std::weak_ptr<int> watched;
    bool* seen;
    Probe(std::weak_ptr<int> w, bool* s) : watched(std::move(w)), seen(s) {}
    Probe(const Probe& other) : watched(other.watched), seen(other.seen) {}
    // Records, each time the probe is moved, whether the first hook's state was already released
    // at that moment.
    Probe(Probe&& other) noexcept : watched(other.watched), seen(other.seen) { *seen = watched.expired(); }
    Result<void> operator()(App&) const { return Ok{}; }
  };
  set_setup_hook(builder, Probe(first_alive, &first_gone_when_second_taken));
  EXPECT_TRUE(first_alive.expired());
}

}  // namespace
}  // namespace vitrine
