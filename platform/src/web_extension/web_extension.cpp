// The platform's web-process extension: the page side of the command bridge.
//
// Threat model: any script of any frame may call the bridge, and may lie in
// everything it sends. The host judges a request by the origin of the frame
// that sent it, so that origin must come from the engine, not from the page:
// each frame's document gets its own native post function, bound to that
// frame, and the origin is read from the document in an isolated script world,
// whose globals the page's scripts can neither see nor replace. A function
// left over from an earlier document of the frame (a reference kept by a
// script) no longer matches the frame's origin and is refused.

#include <webkit/webkit-web-process-extension.h>

#include <cstring>
#include <memory>
#include <string>

#include "bridge/wire.h"

namespace {

namespace wire = vitrine::bridge;

struct ExtensionState {
  WebKitWebProcessExtension* extension = nullptr;  // lives as long as the web process
  WebKitScriptWorld* isolated_world = nullptr;     // one reference, held for the process
  std::size_t max_message_bytes = wire::max_message_bytes;
};

ExtensionState state;

// One document of one frame.
struct FrameBinding {
  guint64 page_id = 0;
  GWeakRef frame;
  std::string origin;

  FrameBinding(guint64 page, WebKitFrame* f, std::string o) : page_id(page), origin(std::move(o)) {
    g_weak_ref_init(&frame, f);
  }
  ~FrameBinding() { g_weak_ref_clear(&frame); }
  FrameBinding(const FrameBinding&) = delete;
  FrameBinding& operator=(const FrameBinding&) = delete;
};

// A request on its way to the host: holds the page's answer function.
struct PendingAnswer {
  JSCValue* answer;  // one reference
  explicit PendingAnswer(JSCValue* value) : answer(JSC_VALUE(g_object_ref(value))) {}
  ~PendingAnswer() { g_object_unref(answer); }
  PendingAnswer(const PendingAnswer&) = delete;
  PendingAnswer& operator=(const PendingAnswer&) = delete;
};

// Evaluates `expression` in the frame's isolated world, where the page's
// scripts cannot have redefined what it reads.
std::string read_in_isolated_world(WebKitFrame* frame, const char* expression) {
  g_autoptr(JSCContext) context = webkit_frame_get_js_context_for_script_world(frame, state.isolated_world);
  if (context == nullptr) return {};
  g_autoptr(JSCValue) value = jsc_context_evaluate(context, expression, -1);
  if (value == nullptr || !jsc_value_is_string(value)) return {};
  g_autofree char* text = jsc_value_to_string(value);
  return text != nullptr ? std::string(text) : std::string();
}

void answer_page(JSCValue* answer, bool ok, const char* json) {
  g_autoptr(JSCValue) result =
      jsc_value_function_call(answer, G_TYPE_BOOLEAN, ok ? TRUE : FALSE, G_TYPE_STRING, json, G_TYPE_NONE);
  // An exception in the page's own callback is the page's business.
  jsc_context_clear_exception(jsc_value_get_context(answer));
}

void on_reply(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingAnswer> pending(static_cast<PendingAnswer*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(WebKitUserMessage) reply =
      webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, &error);
  if (reply == nullptr) return;  // the view is gone or did not answer
  GVariant* parameters = webkit_user_message_get_parameters(reply);
  if (parameters == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE(wire::answer_message_format))) return;
  guint32 kind = 0;
  const char* json = nullptr;
  g_variant_get(parameters, "(u&s)", &kind, &json);
  switch (static_cast<wire::AnswerKind>(kind)) {
    case wire::AnswerKind::Resolve: answer_page(pending->answer, true, json); break;
    case wire::AnswerKind::Reject: answer_page(pending->answer, false, json); break;
    case wire::AnswerKind::Drop: break;
  }
}

// window.__vitrine_ipc_post(text, answer): forwards `text` to the host with
// the origin of this binding's frame.
void post_to_host(JSCValue* text, JSCValue* answer, gpointer data) {
  auto* binding = static_cast<FrameBinding*>(data);
  if (!jsc_value_is_string(text) || !jsc_value_is_function(answer)) return;

  g_autoptr(WebKitFrame) frame = WEBKIT_FRAME(g_weak_ref_get(&binding->frame));
  if (frame == nullptr) return;
  WebKitWebPage* page = webkit_web_process_extension_get_page(state.extension, binding->page_id);
  if (page == nullptr) return;

  const std::string origin = read_in_isolated_world(frame, "self.origin");
  if (origin.empty() || origin != binding->origin) return;
  const std::string address = read_in_isolated_world(frame, "self.location.href");
  if (!g_utf8_validate(origin.c_str(), -1, nullptr) || !g_utf8_validate(address.c_str(), -1, nullptr)) return;

  g_autoptr(GBytes) bytes = jsc_value_to_string_as_bytes(text);
  if (bytes == nullptr) return;
  if (g_bytes_get_size(bytes) > state.max_message_bytes) {
    // Refused here, before the host has to copy it.
    answer_page(answer, false, "\"invalid request: message too large\"");
    return;
  }
  GVariant* body = g_variant_new_from_bytes(G_VARIANT_TYPE_BYTESTRING, bytes, TRUE);
  GVariant* parameters = g_variant_new("(ss@ay)", origin.c_str(), address.c_str(), body);
  WebKitUserMessage* message = webkit_user_message_new(wire::invoke_message_name, parameters);  // floating
  // on_reply adopts the pending answer back.
  webkit_web_page_send_message_to_view(page, message, nullptr, on_reply,
                                       std::make_unique<PendingAnswer>(answer).release());
}

void destroy_binding(gpointer data) { std::unique_ptr<FrameBinding>(static_cast<FrameBinding*>(data)).reset(); }

void on_window_object_cleared(WebKitScriptWorld* /*world*/, WebKitWebPage* page, WebKitFrame* frame,
                              gpointer /*data*/) {
  const std::string origin = read_in_isolated_world(frame, "self.origin");
  if (origin.empty()) return;

  g_autoptr(JSCContext) context = webkit_frame_get_js_context(frame);
  g_autoptr(JSCValue) window = jsc_context_get_global_object(context);
  g_autoptr(JSCValue) function =
      jsc_value_new_function(context, wire::native_post_function, G_CALLBACK(post_to_host),
                             std::make_unique<FrameBinding>(webkit_web_page_get_id(page), frame, origin).release(),
                             destroy_binding, G_TYPE_NONE, 2, JSC_TYPE_VALUE, JSC_TYPE_VALUE);
  // Not writable, not configurable, not enumerable: the page's scripts run
  // after this and cannot replace it with a function of their own.
  jsc_value_object_define_property_data(window, wire::native_post_function, static_cast<JSCValuePropertyFlags>(0),
                                        function);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_process_extension_initialize_with_user_data(
    WebKitWebProcessExtension* extension, const GVariant* user_data) {
  state.extension = extension;
  state.isolated_world = webkit_script_world_new_with_name(wire::isolated_world_name);
  // GVariant APIs take non-const pointers; the value is only read.
  auto* data = const_cast<GVariant*>(user_data);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  if (data != nullptr && g_variant_is_of_type(data, G_VARIANT_TYPE("(t)"))) {
    guint64 limit = 0;
    g_variant_get(data, "(t)", &limit);
    if (limit > 0 && limit < wire::max_message_bytes) state.max_message_bytes = static_cast<std::size_t>(limit);
  }
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_object_cleared),
                   nullptr);
}
