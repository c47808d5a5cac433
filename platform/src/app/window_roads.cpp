#include "window_roads.h"

#include <utility>

#include "vitrine/url.h"

namespace vitrine {

NavigationVerdict decide_navigation(const NavigationHandler& handler, std::string_view target, NavigationFrame frame) {
  if (frame == NavigationFrame::Subframe) return NavigationVerdict::Proceed;
  auto parsed = parse_url(target);
  // Threat model: the engine and our parser could disagree about an address.
  // Letting an unparsable main-frame address through would let the page go
  // wherever the engine thinks it points, past the handler; so it fails closed.
  if (parsed.has_error()) return NavigationVerdict::Cancel;
  if (!handler) return NavigationVerdict::Proceed;
  return handler(parsed.value()) ? NavigationVerdict::Proceed : NavigationVerdict::Cancel;
}

NewWindowVerdict decide_new_window_request(const NewWindowHandler& handler, std::string_view target,
                                           WindowFeatures features) {
  auto parsed = parse_url(target);
  if (parsed.has_error()) return NewWindowVerdict::Refuse;  // `features` releases its references here
  if (!handler) return NewWindowVerdict::OpenEnginePopup;
  switch (handler(std::move(parsed).value(), std::move(features))) {
    case NewWindowDecision::Allow: return NewWindowVerdict::OpenEnginePopup;
    // No handler of this platform can supply a window with its answer, so a
    // request handed to "another window" is one handled without a window.
    case NewWindowDecision::OpenInWindow:
    case NewWindowDecision::Deny: return NewWindowVerdict::Refuse;
  }
  return NewWindowVerdict::Refuse;
}

}  // namespace vitrine
