/*
 * Holds, as constant arrays of names, the commands and default permission sets of the platform's
 * nine core command groups, and builds from them a map of ten permission manifests.
 * build_manifest_map inserts a "core" manifest whose default set names each group's default set,
 * then one manifest per group in group_tables order. Each group manifest, from
 * build_group_manifest, holds an allow entry and a deny entry for every command, plus a default
 * set copied from the group's table. The two accessors hand out spans over the same static arrays,
 * which last for the whole program.
 */
#include "access_tables.h"

#include <array>
#include <string>

namespace quorvane {

namespace {

using Names = std::string_view;

// Nine names, one "<key>:default" for each key in group_tables, in another order. The count in
// each array's type must equal its list: a larger count still compiles and pads the end with empty
// names, a smaller one fails to compile.
constexpr std::array<Names, 9> core_members = {
    "core:path:default",  "core:event:default",     "core:window:default", "core:webview:default", "core:app:default",
    "core:image:default", "core:resources:default", "core:menu:default",   "core:tray:default",
};

// The platform-version command reports the platform's own version; its name
// is the platform's short name followed by "_version".
constexpr std::array<Names, 15> app_commands = {
    "app_hide",
    "app_show",
    "bundle_type",
    "default_window_icon",
    "fetch_data_store_identifiers",
    "identifier",
    "name",
    "register_listener",
    "remove_data_store",
    "remove_listener",
    "set_app_theme",
    "set_dock_visibility",
    "supports_multiple_windows",
    "version",
    "vitrine_version",
};
// Eight of the fifteen commands; each name is "allow-" plus a command with its underscores turned
// to hyphens, e.g. "vitrine_version" gives "allow-vitrine-version".
constexpr std::array<Names, 8> app_defaults = {
    "allow-version",         "allow-name",
    "allow-vitrine-version", "allow-identifier",
    "allow-bundle-type",     "allow-register-listener",
    "allow-remove-listener", "allow-supports-multiple-windows",
};

// The default set covers all four event commands.
constexpr std::array<Names, 4> event_commands = {"emit", "emit_to", "listen", "unlisten"};
constexpr std::array<Names, 4> event_defaults = {"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"};

constexpr std::array<Names, 5> image_commands = {"from_bytes", "from_path", "new", "rgba", "size"};
constexpr std::array<Names, 5> image_defaults = {"allow-new", "allow-from-bytes", "allow-from-path", "allow-rgba",
                                                 "allow-size"};

// Kept in ascending byte order, as build_group_manifest needs: "set_as_window_menu" comes before
// "set_as_windows_menu_for_nsapp" because '_' sorts below 's'.
constexpr std::array<Names, 22> menu_commands = {
    "append",
    "create_default",
    "get",
    "insert",
    "is_checked",
    "is_enabled",
    "items",
    "new",
    "popup",
    "prepend",
    "remove",
    "remove_at",
    "set_accelerator",
    "set_as_app_menu",
    "set_as_help_menu_for_nsapp",
    "set_as_window_menu",
    "set_as_windows_menu_for_nsapp",
    "set_checked",
    "set_enabled",
    "set_icon",
    "set_text",
    "text",
};
// Every one of the 22 menu commands has its allow name here, in an order of its own.
constexpr std::array<Names, 22> menu_defaults = {
    "allow-new",
    "allow-append",
    "allow-prepend",
    "allow-insert",
    "allow-remove",
    "allow-remove-at",
    "allow-items",
    "allow-get",
    "allow-popup",
    "allow-create-default",
    "allow-set-as-app-menu",
    "allow-set-as-window-menu",
    "allow-text",
    "allow-set-text",
    "allow-is-enabled",
    "allow-set-enabled",
    "allow-set-accelerator",
    "allow-set-as-windows-menu-for-nsapp",
    "allow-set-as-help-menu-for-nsapp",
    "allow-is-checked",
    "allow-set-checked",
    "allow-set-icon",
};

constexpr std::array<Names, 8> path_commands = {"basename", "dirname",   "extname", "is_absolute",
                                                "join",     "normalize", "resolve", "resolve_directory"};
constexpr std::array<Names, 8> path_defaults = {
    "allow-resolve-directory", "allow-resolve", "allow-normalize", "allow-join",
    "allow-dirname",           "allow-extname", "allow-basename",  "allow-is-absolute"};

constexpr std::array<Names, 1> resources_commands = {"close"};
constexpr std::array<Names, 1> resources_defaults = {"allow-close"};

constexpr std::array<Names, 12> tray_commands = {
    "get_by_id",
    "new",
    "remove_by_id",
    "set_icon",
    "set_icon_as_template",
    "set_icon_with_as_template",
    "set_menu",
    "set_show_menu_on_left_click",
    "set_temp_dir_path",
    "set_title",
    "set_tooltip",
    "set_visible",
};
// As with the menu, image, path and resources groups, the default set names every command of the
// group.
constexpr std::array<Names, 12> tray_defaults = {
    "allow-new",
    "allow-get-by-id",
    "allow-remove-by-id",
    "allow-set-icon",
    "allow-set-menu",
    "allow-set-tooltip",
    "allow-set-title",
    "allow-set-visible",
    "allow-set-temp-dir-path",
    "allow-set-icon-as-template",
    "allow-set-icon-with-as-template",
    "allow-set-show-menu-on-left-click",
};

// Only four of the eighteen commands are in the default set; the rest, such as "create_webview",
// appear only as allow and deny entries.
constexpr std::array<Names, 18> webview_commands = {
    "clear_all_browsing_data",
    "create_webview",
    "create_webview_window",
    "get_all_webviews",
    "internal_toggle_devtools",
    "print",
    "reparent",
    "set_webview_auto_resize",
    "set_webview_background_color",
    "set_webview_focus",
    "set_webview_position",
    "set_webview_size",
    "set_webview_zoom",
    "webview_close",
    "webview_hide",
    "webview_position",
    "webview_show",
    "webview_size",
};
constexpr std::array<Names, 4> webview_defaults = {"allow-get-all-webviews", "allow-webview-position",
                                                   "allow-webview-size", "allow-internal-toggle-devtools"};

// Ascending byte order again: "set_max_size" comes before "set_maximizable" since '_' sorts below
// 'i'.
constexpr std::array<Names, 78> window_commands = {
    "activity_name",
    "available_monitors",
    "center",
    "close",
    "create",
    "current_monitor",
    "cursor_position",
    "destroy",
    "get_all_windows",
    "hide",
    "inner_position",
    "inner_size",
    "internal_toggle_maximize",
    "is_always_on_top",
    "is_closable",
    "is_decorated",
    "is_enabled",
    "is_focused",
    "is_fullscreen",
    "is_maximizable",
    "is_maximized",
    "is_minimizable",
    "is_minimized",
    "is_resizable",
    "is_visible",
    "maximize",
    "minimize",
    "monitor_from_point",
    "outer_position",
    "outer_size",
    "primary_monitor",
    "request_user_attention",
    "scale_factor",
    "scene_identifier",
    "set_always_on_bottom",
    "set_always_on_top",
    "set_background_color",
    "set_badge_count",
    "set_badge_label",
    "set_closable",
    "set_content_protected",
    "set_cursor_grab",
    "set_cursor_icon",
    "set_cursor_position",
    "set_cursor_visible",
    "set_decorations",
    "set_effects",
    "set_enabled",
    "set_focus",
    "set_focusable",
    "set_fullscreen",
    "set_icon",
    "set_ignore_cursor_events",
    "set_max_size",
    "set_maximizable",
    "set_min_size",
    "set_minimizable",
    "set_overlay_icon",
    "set_position",
    "set_progress_bar",
    "set_resizable",
    "set_shadow",
    "set_simple_fullscreen",
    "set_size",
    "set_size_constraints",
    "set_skip_taskbar",
    "set_theme",
    "set_title",
    "set_title_bar_style",
    "set_visible_on_all_workspaces",
    "show",
    "start_dragging",
    "start_resize_dragging",
    "theme",
    "title",
    "toggle_maximize",
    "unmaximize",
    "unminimize",
};
// 28 of the 78 window commands, none of them a "set_" command such as "set_title".
constexpr std::array<Names, 28> window_defaults = {
    "allow-get-all-windows",    "allow-scale-factor",
    "allow-inner-position",     "allow-outer-position",
    "allow-inner-size",         "allow-outer-size",
    "allow-is-fullscreen",      "allow-is-minimized",
    "allow-is-maximized",       "allow-is-focused",
    "allow-is-decorated",       "allow-is-resizable",
    "allow-is-maximizable",     "allow-is-minimizable",
    "allow-is-closable",        "allow-is-visible",
    "allow-is-enabled",         "allow-title",
    "allow-current-monitor",    "allow-primary-monitor",
    "allow-monitor-from-point", "allow-available-monitors",
    "allow-cursor-position",    "allow-theme",
    "allow-is-always-on-top",   "allow-activity-name",
    "allow-scene-identifier",   "allow-internal-toggle-maximize",
};

// Keys are in ascending byte order and match the nine names of core_members; the spans view the
// constexpr arrays above, which last for the whole program.
constexpr std::array<CommandGroupTable, 9> group_tables = {{
    {"core:app", app_commands, app_defaults},
    {"core:event", event_commands, event_defaults},
    {"core:image", image_commands, image_defaults},
    {"core:menu", menu_commands, menu_defaults},
    {"core:path", path_commands, path_defaults},
    {"core:resources", resources_commands, resources_defaults},
    {"core:tray", tray_commands, tray_defaults},
    {"core:webview", webview_commands, webview_defaults},
    {"core:window", window_commands, window_defaults},
}};

// Reserves the member count first so the list grows with one allocation; the set is always named
// "default" with an empty description.
vitrine::PermissionGroup default_set_of(std::span<const std::string_view> members) {
  vitrine::PermissionGroup set{.identifier = "default", .description = "", .members = {}};
  set.members.reserve(members.size());
  for (std::string_view member : members) set.members.emplace_back(member);
  return set;
}

// A table of n commands gives 2n entries, e.g. 78 window commands give 156, beside its default
// set.
vitrine::PermissionManifest build_group_manifest(const CommandGroupTable& table) {
  vitrine::PermissionManifest manifest;
  manifest.default_set = default_set_of(table.default_set);
  // Every allow entry, then every deny entry: both runs are in ascending
  // order, so each insertion lands at the end of the map.
  for (std::string_view command : table.commands) {
    vitrine::PermissionEntry entry = vitrine::allow_entry(command);
    // The key is copied out before the entry is moved, since within one call the order of argument
    // evaluation is unspecified and the move could empty the identifier first; the insert's result
    // is discarded.
    std::string key = entry.identifier;
    (void)vitrine::insert_permission(manifest.entries, std::move(key), std::move(entry));
  }
  for (std::string_view command : table.commands) {
    vitrine::PermissionEntry entry = vitrine::deny_entry(command);
    std::string key = entry.identifier;
    (void)vitrine::insert_permission(manifest.entries, std::move(key), std::move(entry));
  }
  return manifest;
}

}  // namespace

// A view of the static table, valid for the whole program.
std::span<const CommandGroupTable> command_group_tables() { return group_tables; }

std::span<const std::string_view> core_default_set() { return core_members; }

// Allocates a new map on every call; the context builder and the benchmarks each call it and take
// the result over.
vitrine::ManifestMap build_manifest_map() {
  vitrine::ManifestMap manifests;
  vitrine::PermissionManifest core;
  // The "core" manifest has a default set only, with no entries of its own.
  core.default_set = default_set_of(core_members);
  // The keys are distinct, so no insertion hands back an earlier manifest.
  (void)vitrine::insert_manifest(manifests, "core", std::move(core));
  // One manifest per group, keyed by the group's key, in group_tables order.
  for (const CommandGroupTable& table : group_tables) {
    (void)vitrine::insert_manifest(manifests, std::string(table.key), build_group_manifest(table));
  }
  return manifests;
}

}  // namespace quorvane
