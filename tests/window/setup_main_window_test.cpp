// setup_main_window on the fake engine: what the program asks the platform to
// build, and that the site policy is what answers for the window.

#include <gtest/gtest.h>

#include "app_run.h"
#include "setup_main_window.h"
#include "vitrine/failure.h"

namespace vitrine::fake {
namespace {

// Fixture that runs quorvane::setup_main_window through run_app on a FakeEngine; a test may set
// script_ before calling run() to act on the main window while the loop is running.
class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    // The engine's script hands the window labelled "main" to the test's script_, if one is set,
    // and then closes it. That close removes the last window, which is what ends the loop through
    // quit with status 0.
    engine_.script = [this] {
      if (script_) script_(engine_.window("main"));
      engine_.window("main").close();
    };
  }
  // ASSERT_TRUE returns only from run(), not from the calling test, so a missing status is
  // reported and the test's later checks still run.
  void run() {
    auto status = run_app(engine_, quorvane::setup_main_window);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status.value(), 0);
  }

  FakeEngine engine_;
  std::function<void(FakeWindow&)> script_;
};

// The platform is asked for exactly one window, and every field of its request is pinned.
// quit_called shows the loop ended because that window closed.
TEST_F(MainWindow, IsTheOneWindowWithExactlyTheseSettings) {
  run();
  ASSERT_EQ(engine_.windows.size(), 1u);
  const WindowRequest& request = engine_.windows.front()->request;
  EXPECT_EQ(request.label, "main");
  EXPECT_EQ(request.title, "Quorvane");
  EXPECT_EQ(request.start_url, "https://quorvane.app/");
  EXPECT_EQ(request.start_origin, "https://quorvane.app");
  EXPECT_EQ(request.inner_size.width, 1180.0);
  EXPECT_EQ(request.inner_size.height, 820.0);
  ASSERT_TRUE(request.min_inner_size.has_value());
  EXPECT_EQ(request.min_inner_size->width, 360.0);
  EXPECT_EQ(request.min_inner_size->height, 560.0);
  EXPECT_TRUE(request.resizable);
  EXPECT_TRUE(engine_.quit_called);
}

// Only https on the host quorvane.app is accepted. The host is compared without case, and a port
// or user info is allowed. Another scheme, a subdomain or the trailing-dot host is cancelled.
TEST_F(MainWindow, NavigationsOfThePageStayOnTheSite) {
  script_ = [](FakeWindow& window) {
    EXPECT_EQ(navigate_and_commit(window, "https://quorvane.app/"), NavigationVerdict::Proceed);
    EXPECT_EQ(navigate_and_commit(window, "https://quorvane.app:8443/any/path?q#f"), NavigationVerdict::Proceed);
    EXPECT_EQ(navigate_and_commit(window, "https://user:pw@QUORVANE.APP/"), NavigationVerdict::Proceed);
    for (const char* refused : {"http://quorvane.app/", "https://evil.quorvane.app/", "https://quorvane.app./",
                                "https://elsewhere.test/", "vitrine://localhost/", "about:blank", "data:text/html,x",
                                "blob:https://quorvane.app/1", "file:///etc/passwd"}) {
      SCOPED_TRACE(refused);
      EXPECT_EQ(navigate_and_commit(window, refused), NavigationVerdict::Cancel);
    }
    // Each cancelled navigation left the page alone: it still shows the last address that was
    // committed.
    EXPECT_EQ(window.current_page, "https://user:pw@QUORVANE.APP/");
    // The policy answers only for the top frame, so a subframe may go to another site.
    EXPECT_EQ(navigate_and_commit(window, "https://elsewhere.test/", NavigationFrame::Subframe),
              NavigationVerdict::Proceed);
  };
  run();
}

// Each case counts releases on the two references held by its features. Whether the target is
// opened, refused or cannot be parsed (the address with a space), each reference must be released
// exactly once.
TEST_F(MainWindow, NewWindowsOpenOnlyOnTheSiteAndEveryRequestsReferencesAreReleasedOnce) {
  script_ = [](FakeWindow& window) {
    struct Case {
      const char* target;
      NewWindowVerdict verdict;
    };
    for (const Case& c :
         {Case{"https://quorvane.app/signin", NewWindowVerdict::OpenEnginePopup},
          Case{"https://elsewhere.test/", NewWindowVerdict::Refuse},
          Case{"http://quorvane.app/", NewWindowVerdict::Refuse}, Case{"about:blank", NewWindowVerdict::Refuse},
          Case{"https://exa mple.test/", NewWindowVerdict::Refuse}}) {
      SCOPED_TRACE(c.target);
      ReferenceCounter counter;
      EXPECT_EQ(request_new_window(window, c.target, counter.features()), c.verdict);
      EXPECT_EQ(counter.first_releases, 1);
      EXPECT_EQ(counter.second_releases, 1);
    }
    // Of all the targets, only the allowed one reached the window's pop-up list.
    EXPECT_EQ(window.popups, std::vector<std::string>{"https://quorvane.app/signin"});
  };
  run();
  EXPECT_EQ(engine_.windows.size(), 1u) << "pop-ups are not windows of the platform";
}

// create_error makes the main window's build fail inside the setup hook. The process must then
// exit with fatal_exit_status and print this exact line.
TEST(MainWindowDeath, AWindowThatCannotBeBuiltEndsTheProcessWith101) {
  auto run = [] {
    FakeEngine engine;
    engine.create_error = Error(ErrorKind::Runtime, std::string(runtime_missing_text));
    (void)run_app(engine, quorvane::setup_main_window);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(fatal_exit_status),
              "Failed to setup app: error encountered during setup hook: runtime error: Could not find the webview "
              "runtime, make sure it is installed\n");
}

}  // namespace
}  // namespace vitrine::fake
