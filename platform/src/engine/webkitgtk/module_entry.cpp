// The module's one entry point, looked up by the GTK backend at start.

#include "engine_module.h"
#include "webkit_engine.h"

extern "C" __attribute__((visibility("default"))) vitrine::engine::WebEngine* vitrine_create_web_engine(
    int interface_version) {
  if (interface_version != vitrine::engine::module_interface_version) return nullptr;
  // Ownership passes to the caller, which holds it in a unique_ptr.
  return new vitrine::webkitgtk::WebKitEngine();  // NOLINT(cppcoreguidelines-owning-memory)
}
