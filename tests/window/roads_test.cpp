// The roads of a window's navigations and new-window requests, driven through
// the platform with the fake engine playing the web engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_run.h"

namespace vitrine::fake {
namespace {

constexpr const char* site = "https://site.test/";

bool on_site(const Url& target) { return target.scheme() == "https" && url_host_text(target) == "site.test"; }

// One window "w" on the site whose navigation handler says on_site and
// records every address it was asked about (as the platform parsed it).
class NavigationRoad : public testing::Test {
 protected:
  // Runs `drive` on the window inside the loop, then closes it.
  void drive(const std::function<void(FakeWindow&)>& on_window) {
    // Captures by reference. That is sound because run_app runs the script inside its loop and
    // returns before drive does.
    engine_.script = [&] {
      FakeWindow& window = engine_.window("w");
      on_window(window);
      window.close();
    };
    auto status = run_app(engine_, [this](App& app) -> Result<void> {
      // The handler records the href the platform parsed, not the engine's raw text, so tests can
      // check normalization.
      auto built = build_window(window_builder(app, "w", site, [this](const Url& target) {
        asked_.push_back(target.href());
        return on_site(target);
      }));
      // A failed build becomes the setup hook's error, which makes status fail the assertion
      // below.
      if (built.has_error()) return std::move(built).error();
      return Ok{};
    });
    // ASSERT in a helper only returns from drive, and the calling test goes on.
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status.value(), 0);
  }

  FakeEngine engine_;
  std::vector<std::string> asked_;
};

TEST_F(NavigationRoad, OnSiteGoesAheadAndOffSiteIsCancelledWithThePageKept) {
  drive([&](FakeWindow& window) {
    EXPECT_EQ(navigate_and_commit(window, "https://site.test/a?b#c"), NavigationVerdict::Proceed);
    EXPECT_EQ(window.current_page, "https://site.test/a?b#c");
    // A Cancel means commit does nothing, so the page committed before stays shown.
    EXPECT_EQ(navigate_and_commit(window, "https://elsewhere.test/"), NavigationVerdict::Cancel);
    EXPECT_EQ(window.current_page, "https://site.test/a?b#c");
    EXPECT_EQ(navigate_and_commit(window, "http://site.test/"), NavigationVerdict::Cancel);
  });
  EXPECT_EQ(asked_,
            (std::vector<std::string>{"https://site.test/a?b#c", "https://elsewhere.test/", "http://site.test/"}));
}

TEST_F(NavigationRoad, TheHandlerSeesTheParsedAddress) {
  drive([&](FakeWindow& window) {
    // Uppercase scheme and host and the default port 443 are normalized before the handler sees
    // them.
    EXPECT_EQ(navigate_and_commit(window, "HTTPS://SITE.TEST:443/x"), NavigationVerdict::Proceed);
  });
  EXPECT_EQ(asked_, std::vector<std::string>{"https://site.test/x"});
}

TEST_F(NavigationRoad, ARedirectIsANavigationToo) {
  drive([&](FakeWindow& window) {
    FakeNavigation away(window, "https://site.test/login");
    EXPECT_EQ(away.start(), NavigationVerdict::Proceed);
    // The redirect is offered to the handler like a new navigation. Its Cancel stops the whole
    // navigation, so the later commit is a no-op.
    EXPECT_EQ(away.redirect("https://elsewhere.test/landing"), NavigationVerdict::Cancel);
    away.commit();
    EXPECT_TRUE(away.cancelled());
    // Empty because nothing was committed earlier in this test.
    EXPECT_EQ(window.current_page, "");

    FakeNavigation back(window, "https://site.test/out");
    EXPECT_EQ(back.start(), NavigationVerdict::Proceed);
    // Both the start and the redirect are asked about, so asked_ holds four addresses.
    EXPECT_EQ(back.redirect("https://site.test/in"), NavigationVerdict::Proceed);
    back.commit();
    EXPECT_EQ(window.current_page, "https://site.test/in");
  });
  EXPECT_EQ(asked_, (std::vector<std::string>{"https://site.test/login", "https://elsewhere.test/landing",
                                              "https://site.test/out", "https://site.test/in"}));
}

TEST_F(NavigationRoad, FramesInsideThePageAreNotOfferedToTheHandler) {
  drive([&](FakeWindow& window) {
    navigate_and_commit(window, site);
    EXPECT_EQ(navigate_and_commit(window, "https://elsewhere.test/frame", NavigationFrame::Subframe),
              NavigationVerdict::Proceed);
    // A subframe is let through even when its address does not parse, and never reaches the
    // handler.
    EXPECT_EQ(navigate_and_commit(window, "not even an address", NavigationFrame::Subframe),
              NavigationVerdict::Proceed);
    // Subframe commits leave the main frame's page alone.
    EXPECT_EQ(window.current_page, site);
  });
  EXPECT_EQ(asked_, std::vector<std::string>{site});
}

// A main-frame address our parser cannot read would otherwise go wherever the
// engine thinks it points, unchecked: it is cancelled without asking.
TEST_F(NavigationRoad, AnUnparsableMainFrameAddressIsCancelledWithoutAsking) {
  drive([&](FakeWindow& window) {
    navigate_and_commit(window, site);
    // Each address fails to parse: a space in the host, no scheme, an unclosed IPv6 bracket, empty
    // text, and a port above 65535.
    for (const char* address : {"https://exa mple.test/", "no scheme at all", "https://[::1/", "", "http://a:99999/"}) {
      SCOPED_TRACE(address);
      EXPECT_EQ(navigate_and_commit(window, address), NavigationVerdict::Cancel);
      EXPECT_EQ(window.current_page, site);
    }
  });
  EXPECT_EQ(asked_, std::vector<std::string>{site});
}

TEST(NavigationRoadWithoutHandler, EveryParsableNavigationGoesAhead) {
  FakeEngine engine;
  engine.script = [&] {
    FakeWindow& window = engine.window("w");
    // Without a handler, a parsable address proceeds, but an unparsable one is still cancelled.
    EXPECT_EQ(navigate_and_commit(window, "https://anywhere.test/"), NavigationVerdict::Proceed);
    EXPECT_EQ(navigate_and_commit(window, "https://exa mple.test/"), NavigationVerdict::Cancel);
    window.close();
  };
  auto status = run_app(engine, [](App& app) -> Result<void> {
    auto built = build_window(window_builder(app, "w", site));
    if (built.has_error()) return std::move(built).error();
    return Ok{};
  });
  EXPECT_TRUE(status.has_value());
}

// One window "w" whose new-window handler answers `answer_` and records what
// it was given.
class NewWindowRoad : public testing::Test {
 protected:
  void drive(const std::function<void(FakeWindow&)>& on_window) {
    engine_.script = [&] {
      FakeWindow& window = engine_.window("w");
      on_window(window);
      window.close();
    };
    auto status = run_app(engine_, [this](App& app) -> Result<void> {
      // Records whether both references were held when the handler was called, then releases them
      // unless release_in_handler_ is false.
      auto built = build_window(window_builder(app, "w", site, {}, [this](Url target, WindowFeatures features) {
        asked_.push_back(target.href());
        features_held_.push_back(features.first_reference.holds() && features.second_reference.holds());
        if (release_in_handler_) {
          features.first_reference.release();
          features.second_reference.release();
        }
        return answer_;
      }));
      if (built.has_error()) return std::move(built).error();
      return Ok{};
    });
    ASSERT_TRUE(status.has_value());
  }

  FakeEngine engine_;
  NewWindowDecision answer_ = NewWindowDecision::Allow;
  bool release_in_handler_ = true;
  std::vector<std::string> asked_;
  std::vector<bool> features_held_;
};

// Allow is answered to the engine as OpenEnginePopup, and each reference is still released exactly
// once even though the handler released them itself.
TEST_F(NewWindowRoad, AllowOpensTheEnginesPopupAndItIsNotAWindowOfThePlatform) {
  drive([&](FakeWindow& window) {
    ReferenceCounter counter;
    EXPECT_EQ(request_new_window(window, "https://site.test/popup", counter.features()),
              NewWindowVerdict::OpenEnginePopup);
    EXPECT_EQ(counter.first_releases, 1);
    EXPECT_EQ(counter.second_releases, 1);
    EXPECT_EQ(window.popups, std::vector<std::string>{"https://site.test/popup"});
  });
  EXPECT_EQ(asked_, std::vector<std::string>{"https://site.test/popup"});
  EXPECT_EQ(features_held_, std::vector<bool>{true});
  // Only "w" went through create_window; the pop-up is the engine's own.
  EXPECT_EQ(engine_.windows.size(), 1u);
}

TEST_F(NewWindowRoad, DenyAndOpenInWindowOpenNothing) {
  for (NewWindowDecision answer : {NewWindowDecision::Deny, NewWindowDecision::OpenInWindow}) {
    answer_ = answer;
    // A fresh engine per answer: flags such as quit_called from the previous run would otherwise
    // carry over, and run skips the script once quit_called is set.
    engine_ = FakeEngine{};
    drive([&](FakeWindow& window) {
      ReferenceCounter counter;
      // Both Deny and OpenInWindow reach the engine as Refuse, so no pop-up opens.
      EXPECT_EQ(request_new_window(window, "https://elsewhere.test/", counter.features()), NewWindowVerdict::Refuse);
      EXPECT_EQ(counter.first_releases, 1);
      EXPECT_EQ(counter.second_releases, 1);
      EXPECT_TRUE(window.popups.empty());
    });
  }
}

TEST_F(NewWindowRoad, AnUnparsableAddressIsRefusedWithoutAskingAndItsReferencesAreReleasedOnce) {
  drive([&](FakeWindow& window) {
    // None of these parse without a base: a space in the host, empty text and a relative path.
    // Each is refused before the handler is called.
    for (const char* address : {"https://exa mple.test/", "", "relative/path"}) {
      SCOPED_TRACE(address);
      ReferenceCounter counter;
      EXPECT_EQ(request_new_window(window, address, counter.features()), NewWindowVerdict::Refuse);
      EXPECT_EQ(counter.first_releases, 1);
      EXPECT_EQ(counter.second_releases, 1);
    }
    EXPECT_TRUE(window.popups.empty());
  });
  EXPECT_TRUE(asked_.empty());
}

TEST_F(NewWindowRoad, ReferencesAHandlerKeepsAreReleasedOnceWhenItReturns) {
  // The handler keeps the references, and the platform releases each one exactly once after the
  // handler returns.
  release_in_handler_ = false;
  drive([&](FakeWindow& window) {
    ReferenceCounter counter;
    request_new_window(window, "https://site.test/", counter.features());
    EXPECT_EQ(counter.first_releases, 1);
    EXPECT_EQ(counter.second_releases, 1);
  });
}

}  // namespace
}  // namespace vitrine::fake
