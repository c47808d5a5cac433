#include <memory>
#include <string>
#include <utility>

#include "access_tables.h"
#include "app_context_builder.h"
#include "context_parts.h"
#include "vitrine/failure.h"

namespace quorvane {

void build_app_context(ContextSlot& slot, vitrine::EmbeddedAssetTable table) {
  // Each step only appends; a failure in a later step unwinds and releases
  // the earlier ones in reverse order, and the slot stays empty. The copy of
  // the version text is declared first so that it goes last.
  std::string version_text;
  vitrine::AppSettings settings = build_app_settings();
  std::unique_ptr<vitrine::AssetSource> asset_table = vitrine::make_asset_source(table);
  version_text = package_version_text();
  vitrine::PackageDescription package = build_package_description(version_text);
  vitrine::ManifestMap manifests = build_manifest_map();
  // Empty grants: no page is granted any command.
  vitrine::AccessAuthority access_authority =
      vitrine::build_access_authority(std::move(manifests), vitrine::AccessGrants{});

  slot.emplace(vitrine::ApplicationContext{
      .settings = std::move(settings),
      .package = std::move(package),
      .application_icon = std::nullopt,
      .default_window_icon = default_window_icon(),
      .access_authority = std::move(access_authority),
      .asset_table = std::move(asset_table),
      .global_api_scripts = std::nullopt,
  });
}

ContextSlot& context_thread_body(ContextSlot& slot, vitrine::EmbeddedAssetTable table) {
  build_app_context(slot, table);
  return slot;
}

}  // namespace quorvane
