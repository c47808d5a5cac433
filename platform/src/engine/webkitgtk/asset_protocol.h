#pragma once
// The platform's built-in asset protocol on WebKitGTK: the files of the
// application's AssetSource served under vitrine://localhost/.
//
// The engine here cannot answer plain http requests from the program, so the
// built-in origin is a URI scheme of the platform's own. It is registered on
// the web context, so every web view made from that context can reach it;
// whether a window may navigate there is the window's navigation policy.

#include <webkit/webkit.h>

#include <string>

#include "vitrine/assets.h"

namespace vitrine::webkitgtk {

// The scheme and host of the built-in origin: "vitrine://localhost/".
inline constexpr const char* builtin_asset_scheme = "vitrine";
inline constexpr const char* builtin_asset_host = "localhost";

// Registers the scheme on `context` and answers its requests from `assets`.
// `assets` must outlive `context` (it is the application context's asset
// source, which lives until the process ends). Call once per context, before
// the first web view of the context loads anything.
void register_builtin_asset_protocol(WebKitWebContext* context, const vitrine::AssetSource& assets);

// Fixes the origin the protocol names in Access-Control-Allow-Origin for
// requests of `view`: the serialized origin of the view's start address
// ("null" for a data address). Call when the web view is made, before it
// loads; a view without one is answered with "null".
void set_web_view_window_origin(WebKitWebView* view, std::string origin);

}  // namespace vitrine::webkitgtk
