#include "setup_main_window.h"

#include "site_policy.h"
#include "vitrine/failure.h"
#include "vitrine/url.h"
#include "vitrine/window.h"

namespace quorvane {

namespace {

constexpr const char* main_window_label = "main";

}  // namespace

vitrine::Result<void> setup_main_window(vitrine::App& app) {
  auto parsed = vitrine::parse_url(site_url);
  // site_url is a constant that always parses; reaching this is a broken build.
  if (parsed.has_error()) vitrine::fatal("valid Quorvane URL: " + parsed.error().detailed());

  vitrine::WindowBuilder builder =
      vitrine::create_window_builder(app, main_window_label, vitrine::ExternalUrl{std::move(parsed).value()});
  vitrine::set_window_title(builder, "Quorvane");
  vitrine::set_inner_size(builder, 1180.0, 820.0);
  vitrine::set_min_inner_size(builder, 360.0, 560.0);
  vitrine::set_resizable(builder, true);
  vitrine::set_navigation_handler(builder, allow_navigation);
  vitrine::set_new_window_handler(builder, decide_new_window);

  auto built = vitrine::build_window(std::move(builder));
  if (built.has_error()) return std::move(built).error();
  // The window belongs to the platform's window table; the handle goes now.
  return vitrine::Ok{};
}

}  // namespace quorvane
