#pragma once
// The boundary between the GTK backend (in the program) and the web engine
// module it loads at start. Both sides are built from this tree by the same
// compiler, so the boundary is a C++ interface; the one C symbol is the
// module's entry, which also checks that both sides agree on this header.

#include <gtk/gtk.h>

#include <memory>

#include "vitrine/backend.h"
#include "vitrine/result.h"

namespace vitrine::engine {

// Bump when anything in this header changes.
inline constexpr int module_interface_version = 1;

// The module's file name, beside the program or under ../lib/quorvane.
inline constexpr const char* module_file_name = "libvitrine-webkitgtk.so";

// The entry the backend looks up: gives a new engine, or null when the module
// was built for another interface version.
inline constexpr const char* module_entry_symbol = "vitrine_create_web_engine";

// One web view inside a native window. Destroying it lets go of the view and
// every signal connection to it.
class EngineWebView {
 public:
  virtual ~EngineWebView() = default;
};

class WebEngine {
 public:
  virtual ~WebEngine() = default;
  // Makes the web view, puts it into `window` (already shown) and starts
  // loading `request.start_url`. Reports go to `events`, which outlives the
  // returned view. Errors are of kind WebView.
  virtual Result<std::unique_ptr<EngineWebView>> create_web_view(GtkWindow* window, const WindowRequest& request,
                                                                 WindowEvents& events) = 0;
};

using ModuleEntry = WebEngine* (*)(int interface_version);

}  // namespace vitrine::engine
