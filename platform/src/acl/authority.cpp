#include <algorithm>
#include <vector>

#include "vitrine/acl/authority.h"

namespace vitrine {

namespace {

bool any_matches(const std::vector<std::string>& patterns, std::string_view text) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& pattern) { return matches_pattern(pattern, text); });
}

bool applies_to(const GrantTarget& target, const CommandRequest& request) {
  if (target.origin != request.origin.kind) return false;
  if (target.origin == OriginKind::Remote && !any_matches(target.remote_urls, request.origin.document_url)) {
    return false;
  }
  return any_matches(target.windows, request.window_label) || any_matches(target.webviews, request.webview_label);
}

const ResolvedCommand* first_applying(const std::vector<ResolvedCommand>* grants, const CommandRequest& request) {
  if (grants == nullptr) return nullptr;
  for (const ResolvedCommand& grant : *grants) {
    if (applies_to(grant.target, request)) return &grant;
  }
  return nullptr;
}

}  // namespace

bool matches_pattern(std::string_view pattern, std::string_view text) {
  // Iterative glob with one backtrack point: linear in practice and never
  // recursive, since labels and addresses come from pages.
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool AccessAuthority::is_group_command(std::string_view command) const {
  constexpr std::string_view plugin_prefix = "plugin:";
  if (command.substr(0, plugin_prefix.size()) != plugin_prefix) return false;
  command.remove_prefix(plugin_prefix.size());
  const auto bar = command.find('|');
  if (bar == std::string_view::npos) return false;
  const std::string_view group = command.substr(0, bar);
  if (group.empty()) return false;
  return manifests_.contains(std::string("core:") + std::string(group)) || manifests_.contains(group);
}

Decision AccessAuthority::decide(const CommandRequest& request) const {
  // A deny grant always wins over an allow grant for the same page.
  if (first_applying(grants_.denied.find(request.command), request) != nullptr) return {Verdict::NotAllowed, nullptr};
  if (const ResolvedCommand* grant = first_applying(grants_.allowed.find(request.command), request)) {
    return {Verdict::Allowed, grant};
  }
  if (is_group_command(request.command)) return {Verdict::NotAllowed, nullptr};
  // The application's own commands are held to the grants only when it says
  // so, and always for remote pages: a remote page never reaches a handler
  // without a grant.
  if (request.origin.kind == OriginKind::Local && !grants_.app_rules_declared) {
    return {Verdict::ApplicationOwned, nullptr};
  }
  return {Verdict::NotAllowed, nullptr};
}

const ScopeValues* AccessAuthority::command_scope(ScopeId id) const {
  auto found = grants_.command_scopes.find(id);
  return found == grants_.command_scopes.end() ? nullptr : &found->second;
}

AccessAuthority build_access_authority(ManifestMap manifests, AccessGrants grants) {
  return AccessAuthority(std::move(manifests), std::move(grants));
}

}  // namespace vitrine
