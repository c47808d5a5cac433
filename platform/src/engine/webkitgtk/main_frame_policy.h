#pragma once
// Puts a web view's main-frame navigations and new-window requests to the
// platform, and carries out its verdicts.
//
// What WebKitGTK 2.50 tells, and when:
// - A navigation action (link, location change, form, redirect) does not say
//   whether it is the main frame's or a frame's inside the page. Deciding it
//   there would either restrict frames or let the main frame go anywhere, so
//   navigation actions are left alone.
// - load-changed is the main frame's alone. At STARTED and REDIRECTED the
//   view's address is the one being loaded: an address the platform refuses
//   is stopped there, before any response.
// - The response decision does say "main frame, main resource": a refused
//   address there is ignored, so nothing from it is shown. This also covers
//   data: addresses and a stop that came too late.
// - Some main-frame loads get no response and cannot be stopped (about:blank
//   commits at once). When a refused address commits in the main frame, the
//   view is taken back to the last page that was allowed.
// Threat model: an off-site request can reach the network before it is
// cancelled (the engine sends it before it says which frame it is for); what
// the main frame never does is show an off-site page. Frames inside a site
// page are not restricted.

#include <webkit/webkit.h>

#include <string>

#include "gobject_ptr.h"
#include "vitrine/backend.h"

namespace vitrine::webkitgtk {

class MainFramePolicy {
 public:
  MainFramePolicy(WebKitWebView* view, WindowEvents& events);
  MainFramePolicy(const MainFramePolicy&) = delete;
  MainFramePolicy& operator=(const MainFramePolicy&) = delete;

 private:
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static WebKitWebView* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);

  bool allowed(const char* uri);
  void return_to_allowed_page();

  WebKitWebView* view_;  // the host owns it and outlives this object
  WindowEvents& events_;
  std::string last_allowed_uri_;
  glib::SignalConnection decide_policy_;
  glib::SignalConnection load_changed_;
  glib::SignalConnection create_;
};

}  // namespace vitrine::webkitgtk
