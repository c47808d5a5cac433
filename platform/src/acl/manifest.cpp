#include <algorithm>

#include "vitrine/acl/manifest.h"

namespace vitrine {

std::optional<PermissionManifest> insert_manifest(ManifestMap& manifests, std::string key,
                                                  PermissionManifest manifest) {
  return manifests.insert(std::move(key), std::move(manifest));
}

std::optional<PermissionEntry> insert_permission(OrderedMap<PermissionEntry>& entries, std::string key,
                                                 PermissionEntry entry) {
  return entries.insert(std::move(key), std::move(entry));
}

bool is_group_command_name(std::string_view command) {
  return !command.empty() &&
         std::all_of(command.begin(), command.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

std::string permission_identifier(std::string_view prefix, std::string_view command) {
  std::string identifier;
  identifier.reserve(prefix.size() + command.size());
  identifier.append(prefix);
  for (char c : command) identifier.push_back(c == '_' ? '-' : c);
  return identifier;
}

PermissionEntry allow_entry(std::string_view command) {
  return PermissionEntry{.identifier = permission_identifier("allow-", command),
                         .allowed_commands = {std::string(command)},
                         .denied_commands = {},
                         .description = std::nullopt};
}

PermissionEntry deny_entry(std::string_view command) {
  return PermissionEntry{.identifier = permission_identifier("deny-", command),
                         .allowed_commands = {},
                         .denied_commands = {std::string(command)},
                         .description = std::nullopt};
}

std::string group_command_name(std::string_view manifest_key, std::string_view command) {
  constexpr std::string_view core_prefix = "core:";
  std::string_view group = manifest_key;
  if (group.substr(0, core_prefix.size()) == core_prefix) group.remove_prefix(core_prefix.size());
  std::string name = "plugin:";
  name.append(group);
  name.push_back('|');
  name.append(command);
  return name;
}

}  // namespace vitrine
