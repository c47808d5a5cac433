#include <string>
#include <string_view>
#include <vector>

#include "vitrine/acl/grants.h"

namespace vitrine {

namespace {

constexpr int max_set_depth = 16;

Error unknown(std::string_view what, std::string_view name) {
  return Error(ErrorKind::InvalidInput, std::string("unknown ") + std::string(what) + " " + std::string(name));
}

void add_grants(AccessGrants& grants, std::string_view manifest_key, const PermissionEntry& entry,
                const Capability& capability) {
  auto add = [&](OrderedMap<std::vector<ResolvedCommand>>& map, const std::string& command) {
    const std::string name = group_command_name(manifest_key, command);
    ResolvedCommand grant{.permission = std::string(manifest_key) + ":" + entry.identifier,
                          .target = capability.target,
                          .scope = std::nullopt};
    if (const auto* existing = map.find(name)) {
      std::vector<ResolvedCommand> list = *existing;
      list.push_back(std::move(grant));
      map.insert(name, std::move(list));
    } else {
      map.insert(name, {std::move(grant)});
    }
  };
  for (const auto& command : entry.allowed_commands) add(grants.allowed, command);
  for (const auto& command : entry.denied_commands) add(grants.denied, command);
}

// Resolves `name` (an entry or set identifier) within the manifest under
// `manifest_key`; set members of the form "<manifest>:<name>" leave it.
Result<void> resolve_in(const ManifestMap& manifests, std::string_view manifest_key, std::string_view name,
                        const Capability& capability, AccessGrants& grants, int depth) {
  if (depth > max_set_depth)
    return Error(ErrorKind::InvalidInput, "permission sets nest too deep: " + std::string(name));
  const PermissionManifest* manifest = manifests.find(manifest_key);
  if (manifest == nullptr) return unknown("manifest", manifest_key);

  if (const PermissionEntry* entry = manifest->entries.find(name)) {
    add_grants(grants, manifest_key, *entry, capability);
    return Ok{};
  }
  const PermissionGroup* set = manifest->further_sets.find(name);
  if (set == nullptr && manifest->default_set.has_value() && manifest->default_set->identifier == name) {
    set = &*manifest->default_set;
  }
  if (set == nullptr) return unknown("permission", std::string(manifest_key) + ":" + std::string(name));
  for (const std::string& member : set->members) {
    const auto colon = member.rfind(':');
    if (colon == std::string::npos) {
      VITRINE_TRY(resolve_in(manifests, manifest_key, member, capability, grants, depth + 1));
    } else {
      VITRINE_TRY(resolve_in(manifests, std::string_view(member).substr(0, colon),
                             std::string_view(member).substr(colon + 1), capability, grants, depth + 1));
    }
  }
  return Ok{};
}

}  // namespace

Result<AccessGrants> resolve_capabilities(const ManifestMap& manifests, const std::vector<Capability>& capabilities) {
  AccessGrants grants;
  for (const Capability& capability : capabilities) {
    for (const std::string& permission : capability.permissions) {
      const auto colon = permission.rfind(':');
      if (colon == std::string::npos || colon == 0) return unknown("permission", permission);
      VITRINE_TRY(resolve_in(manifests, std::string_view(permission).substr(0, colon),
                             std::string_view(permission).substr(colon + 1), capability, grants, 0));
    }
  }
  return grants;
}

}  // namespace vitrine
