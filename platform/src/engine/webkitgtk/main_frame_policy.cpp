#include "main_frame_policy.h"

#include <jsc/jsc.h>

#include "engine_popup.h"

namespace vitrine::webkitgtk {

namespace {

// The page answers in a few milliseconds, also while the engine waits on the
// decision. Only a page busy in a long script is slower; its navigation then
// takes the engine's road, decided at the response. Generous, because a
// check that runs out lets a refused navigation reach the network, while a
// slow answer only delays a navigation that is refused or inside a frame.
constexpr guint frame_check_timeout_ms = 2000;
constexpr const char* frame_check_world = "vitrine-frame-check";

// 1 when the page may hold a frame, else 0. window.length leaves out frames
// in shadow trees, so open shadow roots are searched too; any element that
// can hold a frame counts, whether or not it does (counting too many only
// sends the navigation down the engine's road). A frame inside a closed
// shadow root cannot be seen from here: its navigations to refused
// addresses are cancelled (it fails closed).
constexpr const char* frame_check_script = R"((() => {
  if (window.length > 0) return 1;
  const roots = [document];
  while (roots.length > 0) {
    const root = roots.pop();
    if (root.querySelector("iframe, frame, object, embed, fencedframe, portal")) return 1;
    for (const element of root.querySelectorAll("*")) if (element.shadowRoot) roots.push(element.shadowRoot);
  }
  return 0;
})())";

// One question to the page, owned by whichever of its two answers (the
// page's, the timeout) holds it.
struct FrameCheckCall {
  std::weak_ptr<MainFramePolicy*> policy;
  std::uint64_t id;
};

}  // namespace

MainFramePolicy::MainFramePolicy(WebKitWebView* view, WindowEvents& events)
    : view_(view),
      events_(events),
      cancellable_(glib::GObjectPtr<GCancellable>::adopt(g_cancellable_new())),
      self_(std::make_shared<MainFramePolicy*>(this)) {
  decide_policy_ = glib::connect_signal(view, "decide-policy", &MainFramePolicy::on_decide_policy, this);
  load_changed_ = glib::connect_signal(view, "load-changed", &MainFramePolicy::on_load_changed, this);
  load_failed_ = glib::connect_signal(view, "load-failed", &MainFramePolicy::on_load_failed, this);
  create_ = glib::connect_signal(view, "create", &MainFramePolicy::on_create, this);
}

MainFramePolicy::~MainFramePolicy() {
  g_cancellable_cancel(cancellable_.get());
  for (auto& [id, held] : held_)
    if (held.timeout_source != 0) g_source_remove(held.timeout_source);
  // Held decisions are released undecided: the view is going away with them.
}

bool MainFramePolicy::allowed(const char* uri) {
  return events_.navigation_starting(uri != nullptr ? uri : "", NavigationFrame::Main) == NavigationVerdict::Proceed;
}

gboolean MainFramePolicy::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer self) {
  auto* policy = static_cast<MainFramePolicy*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    // The road is asked before the frame is known; its answer is acted on
    // only once the page has said that it can only be the main frame.
    if (policy->allowed(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)))) return FALSE;
    policy->check_frames(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // new-window actions: see on_create
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  WebKitURIRequest* request = webkit_response_policy_decision_get_request(response);
  if (policy->allowed(webkit_uri_request_get_uri(request))) {
    // The engine's own handling: show it, or download what it cannot show.
    return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void MainFramePolicy::check_frames(WebKitPolicyDecision* decision) {
  const std::uint64_t id = next_check_++;
  HeldNavigation& held = held_[id];
  held.decision = glib::GObjectPtr<WebKitPolicyDecision>::retain(decision);
  held.timeout_source = g_timeout_add_full(
      G_PRIORITY_DEFAULT, frame_check_timeout_ms, &MainFramePolicy::on_check_timeout,
      new FrameCheckCall{self_, id},  // NOLINT(cppcoreguidelines-owning-memory): the source owns it
      [](gpointer call) { std::unique_ptr<FrameCheckCall> owned(static_cast<FrameCheckCall*>(call)); });
  webkit_web_view_evaluate_javascript(view_, frame_check_script, -1, frame_check_world, nullptr, cancellable_.get(),
                                      &MainFramePolicy::on_frame_count,
                                      new FrameCheckCall{self_, id});  // NOLINT: on_frame_count owns it
}

void MainFramePolicy::on_frame_count(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<FrameCheckCall> call(static_cast<FrameCheckCall*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  auto policy = call->policy.lock();
  if (!policy) return;
  const bool no_frames = value != nullptr && jsc_value_is_number(value) && jsc_value_to_int32(value) == 0;
  (*policy)->finish_check(call->id, no_frames);
}

gboolean MainFramePolicy::on_check_timeout(gpointer data) {
  auto* call = static_cast<FrameCheckCall*>(data);
  if (auto policy = call->policy.lock()) {
    if (auto found = (*policy)->held_.find(call->id); found != (*policy)->held_.end())
      found->second.timeout_source = 0;  // this source ends as it returns
    (*policy)->finish_check(call->id, false);
  }
  return G_SOURCE_REMOVE;
}

void MainFramePolicy::finish_check(std::uint64_t id, bool only_main_frame) {
  auto found = held_.find(id);
  if (found == held_.end()) return;  // answered already
  HeldNavigation held = std::move(found->second);
  held_.erase(found);
  if (held.timeout_source != 0) g_source_remove(held.timeout_source);
  if (only_main_frame)
    webkit_policy_decision_ignore(held.decision.get());
  else
    webkit_policy_decision_use(held.decision.get());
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
