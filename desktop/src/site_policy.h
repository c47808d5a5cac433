#pragma once
// Which addresses belong to the product's web site, and the two handlers
// that keep the main window's page on it.

#include <string_view>

#include "vitrine/url.h"
#include "vitrine/window_types.h"

namespace quorvane {

// The site's host in the parser's normalised form (lower-case ASCII).
inline constexpr std::string_view site_host = "quorvane.app";
// The site's address; the main window starts here.
inline constexpr std::string_view site_url = "https://quorvane.app/";

// True exactly when `url` is https and its host is the site's host.
bool is_site_url(const vitrine::Url& url);

// The navigation handler: a navigation of the main window's page goes ahead
// only when it stays on the site.
bool allow_navigation(const vitrine::Url& target);

// The new-window handler: Allow for a target on the site (the engine opens
// its own pop-up), Deny for anything else. Releases both engine references
// of `features` before it returns, whatever it answers.
vitrine::NewWindowDecision decide_new_window(vitrine::Url target, vitrine::WindowFeatures features);

}  // namespace quorvane
