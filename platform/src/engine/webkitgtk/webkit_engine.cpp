/*
 * Makes web views for GTK windows, all sharing one profile that is built on the first request and
 * kept for the process. The profile is the lock, a network session over the data and cache folders
 * with SQLite cookie storage, and a web context set up with the command bridge and asset protocol
 * when those are compiled in. create_web_view builds each view on that context and session, wraps
 * it with its MainFramePolicy, places it in the window and starts loading the start address.
 */
#include "webkit_engine.h"

#include <string>
#include <utility>

#include "main_frame_policy.h"
#include "vitrine/app.h"
#include "vitrine/app_context.h"

#ifdef VITRINE_WITH_COMMAND_BRIDGE
#include "command_bridge.h"
#endif
#ifdef VITRINE_WITH_ASSET_PROTOCOL
#include "asset_protocol.h"
#endif

namespace vitrine::webkitgtk {

namespace {

// Stored inside the data folder, next to the lock file.
constexpr const char* cookie_file_name = "cookies.sqlite";

// view_ is built before policy_, so the policy gets a live view; destruction runs in reverse, so
// the policy and its signal connections go before the view's reference is dropped.
class WebKitEngineWebView final : public engine::EngineWebView {
 public:
  WebKitEngineWebView(glib::GObjectPtr<WebKitWebView> view, WindowEvents& events)
      : view_(std::move(view)), policy_(view_.get(), events) {}

 private:
  glib::GObjectPtr<WebKitWebView> view_;
  MainFramePolicy policy_;
};

#ifdef VITRINE_WITH_COMMAND_BRIDGE
// The authority is taken by address; the invoke key and the security plan are copied from the
// request.
CommandBridgeSetup bridge_setup(const WindowRequest& request) {
  CommandBridgeSetup setup;
  setup.authority = &request.context->access_authority;
  setup.invoke_key = request.invoke_key;
  setup.security = web_view_security_plan(request.context->settings);
  return setup;
}
#endif

}  // namespace

Result<WebKitEngine::Profile*> WebKitEngine::profile(const WindowRequest& request) {
  // Later requests get the first profile whatever their context holds; failures are never stored,
  // so a failed attempt is tried again on the next request.
  if (profile_) return &*profile_;
  if (request.context == nullptr) return Error(ErrorKind::WebView, "failed to create the web view: no application");
  auto folder = VITRINE_TRY(web_data_folder_of(request.context->settings.identifier));
  VITRINE_TRY(create_web_data_folder(folder));
  // Two processes on one profile would each run a network process writing
  // the same cookie database, storage and cache files with no coordination
  // between them; the lock keeps the profile to one running instance.
  auto lock = VITRINE_TRY(lock_profile(folder.data));

  // Filled in a local and stored only at the end, so a failure midway leaves profile_ empty and
  // releases the lock with `made`.
  Profile made;
  made.lock = std::move(lock);
  made.session = glib::GObjectPtr<WebKitNetworkSession>::adopt(
      webkit_network_session_new(folder.data.c_str(), folder.cache.c_str()));
  if (!made.session) return Error(ErrorKind::WebView, "failed to create the web view: no network session");
  // Without this the engine keeps cookies in memory only.
  g_autofree char* cookies = g_build_filename(folder.data.c_str(), cookie_file_name, nullptr);
  webkit_cookie_manager_set_persistent_storage(webkit_network_session_get_cookie_manager(made.session.get()), cookies,
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  made.context = glib::GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new());
  if (!made.context) return Error(ErrorKind::WebView, "failed to create the web view: no web context");
#ifdef VITRINE_WITH_COMMAND_BRIDGE
  configure_command_bridge(made.context.get(), bridge_setup(request));
#endif
#ifdef VITRINE_WITH_ASSET_PROTOCOL
  // Registered only when the context carries an asset table.
  if (request.context->asset_table) register_builtin_asset_protocol(made.context.get(), *request.context->asset_table);
#endif
  profile_ = std::move(made);
  return &*profile_;
}

Result<std::unique_ptr<engine::EngineWebView>> WebKitEngine::create_web_view(GtkWindow* window,
                                                                             const WindowRequest& request,
                                                                             WindowEvents& events) {
  Profile* used = VITRINE_TRY(profile(request));
  // ref_sink takes over the new view's floating reference, so `view` owns one reference of its
  // own.
  auto view = glib::GObjectPtr<WebKitWebView>::ref_sink(WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", used->context.get(), "network-session", used->session.get(), nullptr)));
  if (!view) return Error(ErrorKind::WebView, "failed to create the web view: the engine refused");
#ifdef VITRINE_WITH_COMMAND_BRIDGE
  attach_command_bridge(view.get(), bridge_setup(request), request.label, request.label);
#endif
#ifdef VITRINE_WITH_ASSET_PROTOCOL
  set_web_view_window_origin(view.get(), request.start_origin);
#endif
  // Kept because `view` moves into `hosted` next; `hosted` holds the reference, so the pointer
  // stays valid.
  WebKitWebView* raw = view.get();
  auto hosted = std::make_unique<WebKitEngineWebView>(std::move(view), events);

  // Into the window's content box, which holds the window's sizes.
  GtkWidget* content = gtk_window_get_child(window);
  GtkWidget* widget = GTK_WIDGET(raw);
  gtk_widget_set_hexpand(widget, TRUE);
  gtk_widget_set_vexpand(widget, TRUE);
  // A box child gets the view appended; any other child is replaced by the view.
  if (GTK_IS_BOX(content))
    gtk_box_append(GTK_BOX(content), widget);
  else
    gtk_window_set_child(window, widget);
  // Loading starts only after the policy is connected, so even the first navigation passes through
  // its decisions.
  webkit_web_view_load_uri(raw, request.start_url.c_str());
  return std::unique_ptr<engine::EngineWebView>(std::move(hosted));
}

}  // namespace vitrine::webkitgtk
