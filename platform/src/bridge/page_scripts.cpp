#include "page_scripts.h"

#include <nlohmann/json.hpp>

namespace vitrine::bridge {

namespace embedded {
extern const std::string_view bridge_js;
extern const std::string_view internals_js;
extern const std::string_view path_js;
extern const std::string_view event_js;
}  // namespace embedded

namespace {

void replace_all(std::string& text, std::string_view placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

std::string script_string_literal(std::string_view text) {
  // ensure_ascii escapes U+2028 and U+2029 too, which would end a line of
  // script; "</" is escaped so the text can never close a <script> element.
  std::string literal = nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  replace_all(literal, "</", "<\\/");
  return literal;
}

std::vector<std::string> startup_page_scripts(const InvokeKey& key, std::string_view window_label,
                                              std::string_view webview_label, const WebViewSecurityPlan& security) {
  std::string internals(embedded::internals_js);
  replace_all(internals, "@INVOKE_KEY@", script_string_literal(key.text));
  replace_all(internals, "@WINDOW_LABEL@", script_string_literal(window_label));
  replace_all(internals, "@WEBVIEW_LABEL@", script_string_literal(webview_label));
  replace_all(internals, "@PATTERN@", script_string_literal(security.bridge_pattern));
  std::vector<std::string> scripts;
  scripts.reserve(5);
  // First of all, so that no other script (ours or the page's) sees a
  // prototype it could still change.
  if (security.freeze_prototype) scripts.emplace_back("Object.freeze(Object.prototype);");
  scripts.emplace_back(embedded::bridge_js);
  scripts.push_back(std::move(internals));
  scripts.emplace_back(embedded::path_js);
  scripts.emplace_back(embedded::event_js);
  return scripts;
}

}  // namespace vitrine::bridge
