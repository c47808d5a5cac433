/*
 * Supplies the version text, from QUORVANE_PACKAGE_VERSION_TEXT or "0.1.0" when the build sets
 * none, and builds the package description from it with fixed name, authors, description and short
 * name.
 */
#include "context_parts.h"
#include "vitrine/failure.h"
#include "vitrine/package.h"

// The test build that checks the failure path sets another version text.
#ifndef QUORVANE_PACKAGE_VERSION_TEXT
#define QUORVANE_PACKAGE_VERSION_TEXT "0.1.0"
#endif

namespace quorvane {

std::string_view package_version_text() { return QUORVANE_PACKAGE_VERSION_TEXT; }

vitrine::PackageDescription build_package_description(const std::string& version_text) {
  vitrine::PackageDescription package;
  package.name = "Quorvane";
  auto version = vitrine::parse_semantic_version(version_text);
  // A text that does not parse ends in a panic carrying the parse error's detail, so no
  // description is returned without a valid version.
  if (version.has_error()) vitrine::panic("invalid package version: " + version.error().detailed());
  package.version = std::move(version).value();
  package.authors = "Quorvane";
  package.description = "Quorvane desktop and mobile webview app, plus the qv CLI.";
  package.short_name = "quorvane";
  return package;
}

}  // namespace quorvane
