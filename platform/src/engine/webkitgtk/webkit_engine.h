#pragma once
// The web engine on WebKitGTK 6.0: one web context and one network session
// (the profile) for every web view of the process.

#include <webkit/webkit.h>

#include <memory>
#include <optional>

#include "engine_module.h"
#include "gobject_ptr.h"
#include "web_data_folder.h"

namespace vitrine::webkitgtk {

class WebKitEngine final : public engine::WebEngine {
 public:
  Result<std::unique_ptr<engine::EngineWebView>> create_web_view(GtkWindow* window, const WindowRequest& request,
                                                                 WindowEvents& events) override;

 private:
  struct Profile {
    ProfileLock lock;
    glib::GObjectPtr<WebKitWebContext> context;
    glib::GObjectPtr<WebKitNetworkSession> session;
  };
  // Made with the first web view, from the application's identifier.
  Result<Profile*> profile(const WindowRequest& request);

  std::optional<Profile> profile_;
};

}  // namespace vitrine::webkitgtk
