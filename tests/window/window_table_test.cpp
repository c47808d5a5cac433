// The platform's window table and the loop's end, on the fake engine.

#include <gtest/gtest.h>

#include <string>

#include "app_run.h"
#include "vitrine/failure.h"

namespace vitrine::fake {
namespace {

// Builds a window at a fixed start address and returns the build's error unchanged. On success it
// also checks that the window carries the requested label.
Result<void> build(App& app, const std::string& label) {
  auto built = build_window(window_builder(app, label, "https://site.test/"));
  if (built.has_error()) return std::move(built).error();
  EXPECT_EQ(built.value().label, label);
  return Ok{};
}

// Closing the first of two windows must not quit. Closing the second does quit, and loop_ran_out
// stays false, so the loop ended by quit rather than by its script running out.
TEST(WindowTable, TheLoopEndsWithStatusZeroOnceTheLastWindowIsClosed) {
  FakeEngine engine;
  engine.script = [&] {
    engine.window("one").close();
    EXPECT_FALSE(engine.quit_called) << "a window is still open";
    engine.window("two").close();
  };
  // Read inside the hook, after both builds, to show that setup itself adds both windows to the
  // table.
  std::size_t after_setup = 0;
  auto status = run_app(engine, [&](App& app) -> Result<void> {
    if (auto done = build(app, "one"); done.has_error()) return done;
    if (auto done = build(app, "two"); done.has_error()) return done;
    after_setup = app.window_count();
    return Ok{};
  });
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status.value(), 0);
  EXPECT_EQ(after_setup, 2u);
  EXPECT_TRUE(engine.quit_called);
  EXPECT_FALSE(engine.loop_ran_out);
  EXPECT_TRUE(engine.window("one").released);
  EXPECT_TRUE(engine.window("two").released);
}

// With no script to close it, the window stays open, so the loop runs out without quit ever being
// called.
TEST(WindowTable, AnOpenWindowKeepsTheLoopRunning) {
  FakeEngine engine;
  auto status = run_app(engine, [&](App& app) { return build(app, "main"); });
  ASSERT_TRUE(status.has_value());
  EXPECT_FALSE(engine.quit_called);
  EXPECT_TRUE(engine.loop_ran_out);
}

// A hook that builds nothing leaves an empty table. The loop then ends with status 0 before the
// engine's script is run at all.
TEST(WindowTable, WithNoWindowAfterSetupTheLoopEndsAtOnce) {
  FakeEngine engine;
  bool script_ran = false;
  engine.script = [&] { script_ran = true; };
  auto status = run_app(engine, [](App&) { return Result<void>(); });
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status.value(), 0);
  EXPECT_TRUE(engine.quit_called);
  EXPECT_FALSE(script_ran);
}

// A second build under a label already in the table fails with this text. The table keeps one
// entry, and the engine is never asked for the second window.
TEST(WindowTable, ALabelIsTakenOnce) {
  FakeEngine engine;
  engine.script = [&] { engine.window("main").close(); };
  std::string second_error;
  std::size_t count = 0;
  auto status = run_app(engine, [&](App& app) -> Result<void> {
    if (auto done = build(app, "main"); done.has_error()) return done;
    auto again = build_window(window_builder(app, "main", "https://site.test/other"));
    if (again.has_error()) second_error = again.error().text();
    count = app.window_count();
    return Ok{};
  });
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(second_error, "a window with label `main` already exists");
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(engine.windows.size(), 1u) << "the engine was not asked for the second window";
}

// The engine's error text reaches the hook unchanged, and the failed window never enters the table
// (count is seeded with 99 so the 0 is really written). An empty table then ends the loop.
TEST(WindowTable, AWindowTheEngineCannotMakeIsAnErrorAndNotInTheTable) {
  FakeEngine engine;
  engine.create_error = Error(ErrorKind::WebView, "failed to create the web view: test");
  std::string error;
  std::size_t count = 99;
  auto status = run_app(engine, [&](App& app) -> Result<void> {
    auto built = build_window(window_builder(app, "main", "https://site.test/"));
    if (built.has_error()) error = built.error().text();
    count = app.window_count();
    return Ok{};
  });
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(error, "failed to create the web view: test");
  EXPECT_EQ(count, 0u);
  EXPECT_TRUE(engine.quit_called) << "with no window the loop ends";
}

// Without setters the request gets an empty title, 800 by 600, no minimum size and resizable. The
// start address is normalised: scheme and host are lowercased and "a/../b" becomes "/b". The
// origin keeps the port but drops the path.
TEST(WindowTable, ABuilderCarriesThePlatformsDefaultsAndTheStartAddressAsParsed) {
  FakeEngine engine;
  engine.script = [&] { engine.window("w").close(); };
  auto status = run_app(engine, [](App& app) -> Result<void> {
    auto built = build_window(create_window_builder(app, "w", ExternalUrl{url("HTTPS://Site.Test:8443/a/../b")}));
    if (built.has_error()) return std::move(built).error();
    return Ok{};
  });
  ASSERT_TRUE(status.has_value());
  const WindowRequest& request = engine.window("w").request;
  EXPECT_EQ(request.start_url, "https://site.test:8443/b");
  EXPECT_EQ(request.start_origin, "https://site.test:8443");
  EXPECT_EQ(request.title, "");
  EXPECT_EQ(request.inner_size.width, 800);
  EXPECT_EQ(request.inner_size.height, 600);
  EXPECT_FALSE(request.min_inner_size.has_value());
  EXPECT_TRUE(request.resizable);
  EXPECT_NE(request.context, nullptr);
  EXPECT_NE(request.invoke_key, nullptr);
}

// Unlike a failing build in the hook's own code, a hook that returns an error ends the process
// with fatal_exit_status, and the error's text goes into the message.
TEST(WindowTableDeath, ASetupHookErrorIsFatalWithItsText) {
  auto run = [] {
    FakeEngine engine;
    engine.create_error = Error(ErrorKind::Runtime, std::string(runtime_missing_text));
    (void)run_app(engine, [](App& app) -> Result<void> {
      auto built = build_window(window_builder(app, "main", "https://site.test/"));
      if (built.has_error()) return std::move(built).error();
      return Ok{};
    });
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(fatal_exit_status),
              "Failed to setup app: error encountered during setup hook: runtime error: Could not find the webview "
              "runtime, make sure it is installed\n");
}

}  // namespace
}  // namespace vitrine::fake
