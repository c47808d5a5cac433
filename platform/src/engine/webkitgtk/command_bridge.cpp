#include "command_bridge.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "asset_protocol.h"
#include "bridge/dispatcher.h"
#include "bridge/page_scripts.h"
#include "bridge/wire.h"

namespace vitrine::webkitgtk {

namespace {

namespace wire = vitrine::bridge;

constexpr const char* view_bridge_key = "vitrine-command-bridge";
constexpr const char* context_bridge_key = "vitrine-command-bridge-extensions";

std::string builtin_origin() { return std::string(builtin_asset_scheme) + "://" + builtin_asset_host; }

// What one web view's bridge needs while the view lives.
struct ViewBridge {
  ViewBridge(const CommandBridgeSetup& setup, std::string window, std::string webview)
      : dispatcher(*setup.authority, *setup.invoke_key, builtin_origin()),
        window_label(std::move(window)),
        webview_label(std::move(webview)) {}

  wire::CommandDispatcher dispatcher;
  std::string window_label;
  std::string webview_label;
};

void reply(WebKitUserMessage* message, wire::AnswerKind kind, const std::string& json) {
  // The reply crosses into the web process as a GVariant string, which must
  // be UTF-8; every answer the dispatcher makes is, but a channel piece might
  // not be, and a page must never get half a reply.
  const bool valid = g_utf8_validate(json.data(), static_cast<gssize>(json.size()), nullptr);
  WebKitUserMessage* answer = webkit_user_message_new(
      wire::answer_message_name,
      g_variant_new(wire::answer_message_format, static_cast<guint32>(valid ? kind : wire::AnswerKind::Drop),
                    valid ? json.c_str() : ""));
  webkit_user_message_send_reply(message, answer);  // takes the floating reference
}

gboolean on_user_message(WebKitWebView* /*view*/, WebKitUserMessage* message, gpointer data) {
  const char* name = webkit_user_message_get_name(message);
  if (name == nullptr || std::string_view(name) != wire::invoke_message_name) return FALSE;
  const auto* bridge = static_cast<const ViewBridge*>(data);

  GVariant* parameters = webkit_user_message_get_parameters(message);
  if (parameters == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE(wire::invoke_message_format))) {
    reply(message, wire::AnswerKind::Drop, "");
    return TRUE;
  }
  const char* origin = nullptr;
  const char* address = nullptr;
  g_autoptr(GVariant) body = nullptr;
  g_variant_get(parameters, "(&s&s@ay)", &origin, &address, &body);
  gsize size = 0;
  const void* bytes = g_variant_get_fixed_array(body, &size, 1);
  const std::string_view text(static_cast<const char*>(bytes), bytes != nullptr ? size : 0);

  const wire::Answer answer = bridge->dispatcher.handle(wire::IncomingMessage{
      .frame_origin = origin,
      .document_url = address,
      .text = text,
      .window_label = bridge->window_label,
      .webview_label = bridge->webview_label,
  });
  reply(message, answer.kind, answer.json);
  return TRUE;
}

// GLib holds these as plain pointers; each is adopted back here to be freed.
void destroy_view_bridge(gpointer data) { std::unique_ptr<ViewBridge>(static_cast<ViewBridge*>(data)).reset(); }
void destroy_directory(gpointer data) { std::unique_ptr<std::string>(static_cast<std::string*>(data)).reset(); }

void on_initialize_web_extensions(WebKitWebContext* context, gpointer data) {
  const auto* directory = static_cast<const std::string*>(data);
  webkit_web_context_set_web_process_extensions_directory(context, directory->c_str());
  webkit_web_context_set_web_process_extensions_initialization_user_data(
      context, g_variant_new("(t)", static_cast<guint64>(wire::max_message_bytes)));
}

bool is_folder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::string find_web_extension_directory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = executable.parent_path();
  for (const std::filesystem::path& candidate :
       {folder / "web-process-extensions", folder / ".." / "lib" / "quorvane" / "web-process-extensions"}) {
    if (is_folder(candidate)) return candidate.lexically_normal().string();
  }
  return {};
}

void configure_command_bridge(WebKitWebContext* context, const CommandBridgeSetup& setup) {
  std::string directory =
      setup.extension_directory.empty() ? find_web_extension_directory() : setup.extension_directory;
  // Without the extension no frame can post: every page gets "not available"
  // from its bridge script, which is the safe way to fail.
  if (directory.empty()) return;
  // The web processes run in a sandbox that sees only what the engine mounts
  // into it; the extension's folder has to be added, read-only, before the
  // first web process starts.
  webkit_web_context_add_path_to_sandbox(context, directory.c_str(), TRUE);
  std::string* owned = std::make_unique<std::string>(std::move(directory)).release();
  g_object_set_data_full(G_OBJECT(context), context_bridge_key, owned, destroy_directory);
  // The engine asks just before it starts each web process.
  g_signal_connect(context, "initialize-web-process-extensions", G_CALLBACK(on_initialize_web_extensions), owned);
}

void attach_command_bridge(WebKitWebView* view, const CommandBridgeSetup& setup, std::string window_label,
                           std::string webview_label) {
  if (setup.authority == nullptr || setup.invoke_key == nullptr) return;

  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  for (const std::string& source :
       wire::startup_page_scripts(*setup.invoke_key, window_label, webview_label, setup.security)) {
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }

  ViewBridge* bridge = std::make_unique<ViewBridge>(setup, std::move(window_label), std::move(webview_label)).release();
  // The view owns its bridge: freed when the view is finalized, after its
  // signal handlers are gone.
  g_object_set_data_full(G_OBJECT(view), view_bridge_key, bridge, destroy_view_bridge);
  g_signal_connect(view, "user-message-received", G_CALLBACK(on_user_message), bridge);
}

}  // namespace vitrine::webkitgtk
