#include "command_bridge.h"

namespace vitrine::webkitgtk {

std::string find_web_extension_directory() { return {}; }

void configure_command_bridge(WebKitWebContext* /*context*/, const CommandBridgeSetup& /*setup*/) {}

void attach_command_bridge(WebKitWebView* /*view*/, const CommandBridgeSetup& /*setup*/, std::string /*window_label*/,
                           std::string /*webview_label*/) {}

}  // namespace vitrine::webkitgtk
