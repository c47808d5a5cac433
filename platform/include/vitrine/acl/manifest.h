#pragma once
// Permission manifests: for each command group, the entries that allow or
// deny its commands and the named sets of entries.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/acl/ordered_map.h"

namespace vitrine {

// One permission of a command group.
struct PermissionEntry {
  std::string identifier;  // equal to the entry's key in its manifest
  std::vector<std::string> allowed_commands;
  std::vector<std::string> denied_commands;
  std::optional<std::string> description;
};

// A named set; each member names an entry or a set, either of the same
// manifest (a bare identifier) or of another ("core:app:default").
struct PermissionGroup {
  std::string identifier;
  std::string description;
  std::vector<std::string> members;  // stored order, never sorted
};

// The table of one command group.
struct PermissionManifest {
  std::optional<PermissionGroup> default_set;
  OrderedMap<PermissionEntry> entries;
  OrderedMap<PermissionGroup> further_sets;
};

// Manifest key ("core", "core:window", ...) to manifest.
using ManifestMap = OrderedMap<PermissionManifest>;

// Both insert under `key`, taking key and value over; a key already present
// keeps its place and text, its value is replaced and the earlier one returned.
std::optional<PermissionManifest> insert_manifest(ManifestMap& manifests, std::string key, PermissionManifest manifest);
std::optional<PermissionEntry> insert_permission(OrderedMap<PermissionEntry>& entries, std::string key,
                                                 PermissionEntry entry);

// True for a command name of the command groups: one or more of a-z and "_".
bool is_group_command_name(std::string_view command);

// The identifier rule: `prefix` ("allow-" or "deny-") + the command with every
// "_" written as "-".
std::string permission_identifier(std::string_view prefix, std::string_view command);

// The entries the rule gives for `command`: it alone in `allowed_commands`
// (allow entry) or in `denied_commands` (deny entry).
PermissionEntry allow_entry(std::string_view command);
PermissionEntry deny_entry(std::string_view command);

// The name a page uses to call `command` of the group whose manifest stands
// under `manifest_key`: "plugin:" + group + "|" + command, where the group is
// the key without its "core:" prefix.
std::string group_command_name(std::string_view manifest_key, std::string_view command);

}  // namespace vitrine
