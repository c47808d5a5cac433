#pragma once
// Package description, semantic versions and the RGBA window icon.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/result.h"

namespace vitrine {

// A Semantic Versioning 2.0.0 version. The pre-release and build-metadata
// identifiers are kept as text: numeric pre-release identifiers have no size
// limit, and build identifiers may have leading zeros.
struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;
  std::vector<std::string> build;

  // Every part counts, build metadata included (this is sameness, not the
  // precedence order, which ignores build metadata).
  friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
};

// Parses MAJOR.MINOR.PATCH[-PRE-RELEASE][+BUILD]: numbers without leading
// zeros that fit in 64 bits; dot-separated, non-empty identifiers of
// [0-9A-Za-z-]; no leading zero in a numeric pre-release identifier. The
// whole text must be the version (no spaces, no "v"). An error (kind Version)
// names what is wrong and the byte position where, for instance "leading zero
// in the minor version number at position 2".
Result<SemanticVersion> parse_semantic_version(std::string_view text);
// The text form; parse_semantic_version of it gives the same version.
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
