#pragma once
// The start-up scripts the platform injects into every page of a web view.

#include <string>
#include <string_view>
#include <vector>

#include "vitrine/app.h"
#include "vitrine/settings.h"

namespace vitrine::bridge {

// In injection order: the script that freezes Object.prototype when the
// settings ask for it, the bridge that posts to the host, the internal page
// object (with the key, the labels and the bridge pattern filled in), then
// the path and event scripts of the core groups.
std::vector<std::string> startup_page_scripts(const InvokeKey& key, std::string_view window_label,
                                              std::string_view webview_label, const WebViewSecurityPlan& security = {});

// `text` as a JSON string literal with everything outside printable ASCII
// escaped, safe to place inside a script.
std::string script_string_literal(std::string_view text);

}  // namespace vitrine::bridge
