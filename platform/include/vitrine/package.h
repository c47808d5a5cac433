#pragma once
// Package description, semantic versions and the RGBA window icon.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/result.h"

namespace vitrine {

struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;
  std::vector<std::string> build;

  friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
};

// Parses a Semantic Versioning 2.0.0 text; the error names what is wrong.
Result<SemanticVersion> parse_semantic_version(std::string_view text);
std::string format_semantic_version(const SemanticVersion& version);

struct PackageDescription {
  std::string name;
  SemanticVersion version;
  std::string_view authors;
  std::string_view description;
  std::string_view short_name;
};

// Straight (not premultiplied) RGBA, rows top to bottom. The pixels are
// read-only data of the program, borrowed for the life of the process.
struct RgbaIcon {
  std::span<const std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

}  // namespace vitrine
