#pragma once
// The engine's own pop-up for a new-window request the page may have: a plain
// window around a web view related to the page's, so that the pop-up shares
// the page's process and session and `window.opener` works (sign-in pop-ups
// need it). It is none of the platform's windows: it has no navigation
// policy, is not in the window table and does not keep the loop alive.

#include <webkit/webkit.h>

namespace vitrine::webkitgtk {

// Makes the pop-up's web view for the `create` signal of `opener`. The view
// is shown in its window when the engine says it is ready, and the window
// closes when the page calls window.close(). Owns itself from here on.
WebKitWebView* open_engine_popup(WebKitWebView* opener);

}  // namespace vitrine::webkitgtk
