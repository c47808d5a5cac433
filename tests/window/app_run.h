#pragma once
// Runs an application on the fake engine: the setup hook builds windows, the
// engine's script then plays the engine's part inside the loop.

#include <functional>
#include <string>
#include <utility>

#include "fake_engine.h"
#include "vitrine/app.h"
#include "vitrine/url.h"
#include "vitrine/window.h"

namespace vitrine::fake {

inline Result<int> run_app(FakeEngine& engine, SetupHook hook, ApplicationContext context = {}) {
  auto builder = create_app_builder().value();
  set_setup_hook(builder, std::move(hook));
  return run_application_on(std::move(builder), std::move(context), make_fake_backend(engine));
}

inline Url url(std::string_view text) { return parse_url(text).value(); }

// A builder for `label` on `start` with the given handlers; nothing else set.
inline WindowBuilder window_builder(App& app, const std::string& label, std::string_view start,
                                    NavigationHandler navigation = {}, NewWindowHandler new_window = {}) {
  WindowBuilder builder = create_window_builder(app, label, ExternalUrl{url(start)});
  if (navigation) set_navigation_handler(builder, std::move(navigation));
  if (new_window) set_new_window_handler(builder, std::move(new_window));
  return builder;
}

}  // namespace vitrine::fake
