#pragma once
// Access grants: which pages may call which commands, resolved from the
// permission manifests.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vitrine/acl/manifest.h"
#include "vitrine/acl/ordered_map.h"
#include "vitrine/result.h"

namespace vitrine {

using ScopeId = std::uint64_t;

// Where a page comes from: the platform's built-in origin, or anywhere else.
enum class OriginKind { Local, Remote };

// The pages one grant applies to.
struct GrantTarget {
  OriginKind origin = OriginKind::Local;
  // For remote grants: address patterns of the calling document ("*" matches
  // any run of characters); a remote grant without patterns matches nothing.
  std::vector<std::string> remote_urls;
  // Window and web-view label patterns; the grant applies when either matches.
  std::vector<std::string> windows;
  std::vector<std::string> webviews;
};

// One grant of one command, as resolved from a permission.
struct ResolvedCommand {
  std::string permission;  // "core:window:allow-title", for reports
  GrantTarget target;
  std::optional<ScopeId> scope;
};

// Scope values as JSON texts, read by the command that runs.
struct ScopeValues {
  std::vector<std::string> allow;
  std::vector<std::string> deny;
};

struct AccessGrants {
  OrderedMap<std::vector<ResolvedCommand>> allowed;  // command name to the grants allowing it
  OrderedMap<std::vector<ResolvedCommand>> denied;   // command name to the grants denying it
  std::map<ScopeId, ScopeValues> command_scopes;
  OrderedMap<ScopeValues> global_scopes;  // command group to values for all its commands
  // On: the application's own commands (outside the groups) are held to the
  // grants as well, for every page.
  bool app_rules_declared = false;
};

// A declaration of permissions for some pages, as an application states it.
struct Capability {
  std::string identifier;
  GrantTarget target;
  // "core:window:allow-title", "core:event:default", "core:window:deny-close".
  std::vector<std::string> permissions;
};

// Resolves capabilities against the manifests: every entry a permission names
// (directly or through sets) adds its commands to `allowed` or `denied`. An
// unknown manifest, entry or set, or a set that names itself through others,
// is an error.
Result<AccessGrants> resolve_capabilities(const ManifestMap& manifests, const std::vector<Capability>& capabilities);

}  // namespace vitrine
