/*
 * Runs the application on LoopOnlyBackend, a backend without windows whose run calls on_ready once
 * and records what happened. This checks the order run_application_on keeps: start the backend,
 * run the setup hook from on_ready, then quit. The tests cover a normal run ending with status 0,
 * a backend whose start fails so that no hook runs, and a failing hook that ends the process with
 * status 101 and a fixed message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "vitrine/app.h"
#include "vitrine/backend.h"

namespace vitrine {
namespace {

// A loop without a windowing system: run() calls on_ready, then returns once
// quit() was called (or reports that it would have hung).
class LoopOnlyBackend final : public Backend {
 public:
  // Outcomes written by the backend and read by the tests after the run; the backend holds a
  // reference to it, so it must outlive the backend.
  struct Record {
    bool started = false;
    int ready_calls = 0;
    bool quit = false;
    bool ended_without_quit = false;
  };
  explicit LoopOnlyBackend(Record& record, bool fail_start = false) : record_(record), fail_start_(fail_start) {}

  Result<void> start() override {
    if (fail_start_) return Error(ErrorKind::Window, "cannot open display");
    record_.started = true;
    return Ok{};
  }
  void run(std::function<void()> on_ready) override {
    ++record_.ready_calls;
    on_ready();
    // Stands in for a loop that would have kept running: set when quit was not called during
    // on_ready.
    if (!record_.quit) record_.ended_without_quit = true;
  }
  void quit() override { record_.quit = true; }
  // Runs each task at once on the calling thread, so posted work is done before post returns.
  void post(std::function<void()> task) override { task(); }
  // Every window request fails, so a hook that opens a window cannot succeed on this backend.
  Result<std::unique_ptr<NativeWindow>> create_window(const WindowRequest&, WindowEvents&) override {
    return Error(ErrorKind::WebView, "this backend makes no windows");
  }

 private:
  Record& record_;
  bool fail_start_;
};

ApplicationContext empty_context() { return ApplicationContext{}; }

TEST(EventLoop, SetupHookRunsOnceAndTheLoopEndsWithNoWindowLeft) {
  LoopOnlyBackend::Record record;
  int setup_calls = 0;
  auto builder = create_app_builder().value();
  set_setup_hook(builder, [&setup_calls](App&) {
    ++setup_calls;
    return Result<void>();
  });
  auto status = run_application_on(std::move(builder), empty_context(), std::make_unique<LoopOnlyBackend>(record));
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status.value(), 0);
  EXPECT_EQ(setup_calls, 1);
  EXPECT_EQ(record.ready_calls, 1);
  // The loop ended because quit was called during on_ready, not because run returned on its own.
  EXPECT_TRUE(record.quit);
  EXPECT_FALSE(record.ended_without_quit);
}

TEST(EventLoop, ABackendThatCannotStartIsAnErrorAndNoHookRuns) {
  LoopOnlyBackend::Record record;
  bool setup_ran = false;
  auto builder = create_app_builder().value();
  set_setup_hook(builder, [&setup_ran](App&) {
    setup_ran = true;
    return Result<void>();
  });
  auto status =
      run_application_on(std::move(builder), empty_context(), std::make_unique<LoopOnlyBackend>(record, true));
  ASSERT_TRUE(status.has_error());
  EXPECT_EQ(status.error().text(), "cannot open display");
  EXPECT_FALSE(setup_ran);
}

TEST(EventLoop, AFailingSetupHookEndsTheProcessWith101) {
  auto run = [] {
    LoopOnlyBackend::Record record;
    auto builder = create_app_builder().value();
    set_setup_hook(builder, [](App&) -> Result<void> { return Error(ErrorKind::WebView, "no web view"); });
    (void)run_application_on(std::move(builder), empty_context(), std::make_unique<LoopOnlyBackend>(record));
  };
  // EXPECT_EXIT runs the lambda in a child process, so the exit with status 101 does not end the
  // test program.
  EXPECT_EXIT(run(), testing::ExitedWithCode(101),
              "Failed to setup app: error encountered during setup hook: no web view\n");
}

}  // namespace
}  // namespace vitrine
