#include "site_policy.h"

#include <utility>

namespace quorvane {

// Threat model: this check is the window's whole boundary. A page that makes
// it answer true for another host can load arbitrary content into the main
// window. It therefore looks only at the parser's normalised form (scheme
// lower-cased, host lower-cased, IDNA-mapped, IP literals canonical, default
// port dropped) and compares bytes exactly: no prefix, suffix or case-folding
// games, so "quorvane.app.evil", "evil.quorvane.app" and "quorvane.app." all
// fail. A host the parser cannot map fails to parse and never reaches here.
bool is_site_url(const vitrine::Url& url) {
  if (url.scheme() != "https") return false;
  std::optional<std::string_view> host = vitrine::url_host_text(url);
  if (!host) return false;
  if (host->size() != site_host.size()) return false;
  return *host == site_host;
}

bool allow_navigation(const vitrine::Url& target) { return is_site_url(target); }

// Takes the URL by value: the handler owns the request and lets go of all of
// it when it returns.
vitrine::NewWindowDecision decide_new_window(vitrine::Url target,  // NOLINT(performance-unnecessary-value-param)
                                             vitrine::WindowFeatures features) {
  const vitrine::NewWindowDecision decision =
      is_site_url(target) ? vitrine::NewWindowDecision::Allow : vitrine::NewWindowDecision::Deny;
  // The features hold the engine's references for this request; let go of
  // them now rather than at scope end so the release is visibly unconditional.
  features.first_reference.release();
  features.second_reference.release();
  return decision;
}

}  // namespace quorvane
