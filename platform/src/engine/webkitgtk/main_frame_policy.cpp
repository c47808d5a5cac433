#include "main_frame_policy.h"

#include "engine_popup.h"

namespace vitrine::webkitgtk {

MainFramePolicy::MainFramePolicy(WebKitWebView* view, WindowEvents& events) : view_(view), events_(events) {
  decide_policy_ = glib::connect_signal(view, "decide-policy", &MainFramePolicy::on_decide_policy, this);
  load_changed_ = glib::connect_signal(view, "load-changed", &MainFramePolicy::on_load_changed, this);
  load_failed_ = glib::connect_signal(view, "load-failed", &MainFramePolicy::on_load_failed, this);
  create_ = glib::connect_signal(view, "create", &MainFramePolicy::on_create, this);
}

bool MainFramePolicy::allowed(const char* uri) {
  return events_.navigation_starting(uri != nullptr ? uri : "", NavigationFrame::Main) == NavigationVerdict::Proceed;
}

gboolean MainFramePolicy::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer self) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // see the header
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  WebKitURIRequest* request = webkit_response_policy_decision_get_request(response);
  if (static_cast<MainFramePolicy*>(self)->allowed(webkit_uri_request_get_uri(request))) {
    // The engine's own handling: show it, or download what it cannot show.
    return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void MainFramePolicy::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  // Only a commit is looked at: at STARTED the view still reports the page
  // it is leaving, and stopping there would stop the page's own requests too.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* policy = static_cast<MainFramePolicy*>(self);
  if (const char* uri = webkit_web_view_get_uri(view); policy->allowed(uri))
    policy->last_allowed_uri_ = uri != nullptr ? uri : "";
  else
    policy->return_to_allowed_page();
}

gboolean MainFramePolicy::on_load_failed(WebKitWebView*, WebKitLoadEvent, const char* failing_uri, GError*,
                                         gpointer self) {
  // A refused address that failed before its response (no such host, a
  // refused connection) would otherwise get the engine's error page, which
  // replaces the page under that address. Handled: the view stays as it is.
  return static_cast<MainFramePolicy*>(self)->allowed(failing_uri) ? FALSE : TRUE;
}

void MainFramePolicy::return_to_allowed_page() {
  webkit_web_view_stop_loading(view_);
  // Nothing allowed was ever shown: there is no page to go back to.
  if (last_allowed_uri_.empty()) return;
  // Back to the page the refused one replaced, from the back-forward list
  // when it is the entry just behind, so the page keeps its state.
  WebKitBackForwardList* history = webkit_web_view_get_back_forward_list(view_);
  WebKitBackForwardListItem* back = webkit_back_forward_list_get_back_item(history);
  if (back != nullptr && last_allowed_uri_ == webkit_back_forward_list_item_get_uri(back))
    webkit_web_view_go_back(view_);
  else
    webkit_web_view_load_uri(view_, last_allowed_uri_.c_str());
}

WebKitWebView* MainFramePolicy::on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer self) {
  auto* policy = static_cast<MainFramePolicy*>(self);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  // The two engine objects that come with the request, each released once by
  // whoever holds the features last.
  WindowFeatures features;
  features.first_reference = EngineReference(webkit_navigation_action_copy(action), [](void* object) {
    webkit_navigation_action_free(static_cast<WebKitNavigationAction*>(object));
  });
  features.second_reference = EngineReference(g_object_ref(request), [](void* object) { g_object_unref(object); });
  const NewWindowVerdict verdict = policy->events_.new_window_requested(uri != nullptr ? uri : "", std::move(features));
  if (verdict != NewWindowVerdict::OpenEnginePopup) return nullptr;  // nothing opens
  return open_engine_popup(view);
}

}  // namespace vitrine::webkitgtk
