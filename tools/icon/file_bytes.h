#pragma once
// Whole-file reads and writes for the icon tools.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace quorvane::icon {

std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::filesystem::path& path);
bool write_file_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace quorvane::icon
