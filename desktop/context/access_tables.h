#pragma once
// The permission tables of the platform's core command groups.

#include <span>
#include <string_view>

#include "vitrine/acl.h"

namespace quorvane {

// One command group's table: its commands in ascending byte order and the
// members of its default set in their stored order.
struct CommandGroupTable {
  std::string_view key;
  std::span<const std::string_view> commands;
  std::span<const std::string_view> default_set;
};

// The nine groups in the order the builder inserts them.
std::span<const CommandGroupTable> command_group_tables();

// The members of the default set of the manifest "core", in stored order.
std::span<const std::string_view> core_default_set();

// The ten manifests, "core" first and then the groups in table order.
vitrine::ManifestMap build_manifest_map();

}  // namespace quorvane
