#pragma once
// The page command bridge on WebKitGTK: the start-up scripts of every page,
// the channel from a page's frame to the host, and the answer to the page.
//
// Threat model: every page a web view shows (the site, and any frame inside
// it, of any origin) can post to the bridge. The engine's script-message
// signals do not say which frame posted, so the origin a request is judged by
// is taken in the web process, by the platform's extension, from the calling
// frame's own document, and forwarded with the request. Nothing the page puts
// into the message, and not the view's address, decides the origin.
//
// The engine module that compiles this file links `vitrine_bridge` (request
// parsing and decisions) and `vitrine_acl`.

#include <webkit/webkit.h>

#include <string>

#include "vitrine/acl.h"
#include "vitrine/app.h"
#include "vitrine/settings.h"

namespace vitrine::webkitgtk {

struct CommandBridgeSetup {
  // Both outlive every web context and web view the bridge is attached to
  // (they belong to the running App).
  const vitrine::AccessAuthority* authority = nullptr;
  const vitrine::InvokeKey* invoke_key = nullptr;
  // What the settings ask of the injected scripts (bridge pattern, frozen prototype).
  vitrine::WebViewSecurityPlan security;
  // The folder of the platform's web-process extension; empty: look it up
  // beside the executable (find_web_extension_directory).
  std::string extension_directory;
};

// The extension folder found from the running executable:
// <exe dir>/web-process-extensions, else <exe dir>/../lib/quorvane/web-process-extensions.
// Empty when neither exists.
std::string find_web_extension_directory();

// Once per web context, before its first web view is made: points the context
// at the web-process extension.
void configure_command_bridge(WebKitWebContext* context, const CommandBridgeSetup& setup);

// For every web view the platform makes, before it loads anything: injects the
// start-up scripts (with the view's window and web-view labels) and answers
// the requests its pages send.
void attach_command_bridge(WebKitWebView* view, const CommandBridgeSetup& setup, std::string window_label,
                           std::string webview_label);

}  // namespace vitrine::webkitgtk
