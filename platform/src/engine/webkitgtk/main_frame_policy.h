#pragma once
// Puts a web view's main-frame navigations and new-window requests to the
// platform, and carries out its verdicts.
//
// What WebKitGTK 2.50 tells, and when (checked on 2.50.6):
// - A navigation action (link, location change, form, redirect) does not say
//   whether it is the main frame's or a frame's inside the page (the frame
//   name is empty, the request carries no fetch metadata). But a page with no
//   frames at all has no one to navigate but its main frame: for an action
//   towards a refused address the page is asked (in a script world of the
//   platform's own, which the page's scripts cannot reach) whether it may
//   hold any frame, with the decision held meanwhile. None: the navigation is
//   cancelled before it starts, so nothing reaches the network and the page
//   keeps its requests. Some, or no answer in time: it is left to the engine
//   and decided at the response, below.
// - The response decision does say "main frame, main resource". That is
//   where a refused address is cancelled: the response is ignored, nothing of
//   it is shown, and the view keeps its page. Redirects end in the response
//   of their last hop; data: and blob: addresses get a response too.
// - A refused address that fails before any response (no such host) would
//   get the engine's error page under that address: load-failed is answered
//   as handled, so the view stays as it is.
// - about:blank gets no response and commits at once, even when loading is
//   stopped (about:srcdoc is a frame's alone). On a page without frames it is
//   cancelled before it starts, as above. Otherwise, when a refused address
//   commits in the main frame, the view goes back to the last allowed page:
//   from the back-forward list when that page is the entry just behind, else
//   by loading it again.
// Threat model and its limits: on a page with frames (and for a server
// redirect, whose first hop was allowed) the engine sends the off-site request
// before it says which frame it is for, so an off-site request can reach the
// network before it is cancelled; and the engine stops the page's own
// requests in flight as soon as a main-frame navigation begins. What the main
// frame never does is show an off-site page. Frames inside a site page are
// not restricted, except a frame inside a closed shadow root, which the frame
// check cannot see (its refused navigations are cancelled: it fails closed).

#include <webkit/webkit.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "gobject_ptr.h"
#include "vitrine/backend.h"

namespace vitrine::webkitgtk {

class MainFramePolicy {
 public:
  MainFramePolicy(WebKitWebView* view, WindowEvents& events);
  MainFramePolicy(const MainFramePolicy&) = delete;
  MainFramePolicy& operator=(const MainFramePolicy&) = delete;
  ~MainFramePolicy();

 private:
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean on_load_failed(WebKitWebView* view, WebKitLoadEvent event, const char* failing_uri, GError* error,
                                 gpointer self);
  static WebKitWebView* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);

  bool allowed(const char* uri);
  void return_to_allowed_page();

  // A navigation action towards a refused address, held while the page is
  // asked whether it has frames at all.
  struct HeldNavigation {
    glib::GObjectPtr<WebKitPolicyDecision> decision;
    guint timeout_source = 0;
  };
  void check_frames(WebKitPolicyDecision* decision);
  void finish_check(std::uint64_t id, bool only_main_frame);
  static void on_frame_count(GObject* view, GAsyncResult* result, gpointer call);
  static gboolean on_check_timeout(gpointer call);

  WebKitWebView* view_;  // the host owns it and outlives this object
  WindowEvents& events_;
  std::string last_allowed_uri_;
  std::map<std::uint64_t, HeldNavigation> held_;
  std::uint64_t next_check_ = 1;
  glib::GObjectPtr<GCancellable> cancellable_;
  // Answers of the page can come after this object is gone; they hold this
  // weakly.
  std::shared_ptr<MainFramePolicy*> self_;
  glib::SignalConnection decide_policy_;
  glib::SignalConnection load_changed_;
  glib::SignalConnection load_failed_;
  glib::SignalConnection create_;
};

}  // namespace vitrine::webkitgtk
