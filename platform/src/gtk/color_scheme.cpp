#include "color_scheme.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <cstring>

#include "gobject_ptr.h"

namespace vitrine::gtk {

namespace {

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
constexpr const char* settings_interface = "org.freedesktop.portal.Settings";
constexpr const char* appearance_namespace = "org.freedesktop.appearance";
constexpr const char* color_scheme_key = "color-scheme";

// The portal's values: 0 no preference, 1 prefer dark, 2 prefer light.
void apply_color_scheme(GVariant* value) {
  // Read and ReadOne wrap the value in one or two variants.
  g_autoptr(GVariant) inner = g_variant_ref(value);
  while (g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT)) {
    GVariant* unwrapped = g_variant_get_variant(inner);
    g_variant_unref(inner);
    inner = unwrapped;
  }
  if (!g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32)) return;
  const guint32 scheme = g_variant_get_uint32(inner);
  if (scheme != 1 && scheme != 2) return;
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return;
  g_object_set(settings, "gtk-application-prefer-dark-theme", scheme == 1 ? TRUE : FALSE, nullptr);
}

void on_setting_changed(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                        gpointer) {
  const char* name_space = nullptr;
  const char* key = nullptr;
  g_autoptr(GVariant) value = nullptr;
  g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
  if (std::strcmp(name_space, appearance_namespace) == 0 && std::strcmp(key, color_scheme_key) == 0)
    apply_color_scheme(value);
}

void on_read_done(GObject* source, GAsyncResult* result, gpointer use_read_one) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply == nullptr) {
    // Portals before version 2 have Read only.
    if (use_read_one != nullptr && g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD)) {
      g_dbus_connection_call(G_DBUS_CONNECTION(source), portal_name, portal_path, settings_interface, "Read",
                             g_variant_new("(ss)", appearance_namespace, color_scheme_key), nullptr,
                             G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, on_read_done, nullptr);
    }
    return;  // no portal, or no such setting: nothing to follow
  }
  g_autoptr(GVariant) value = g_variant_get_child_value(reply, 0);
  apply_color_scheme(value);
}

void on_bus(GObject*, GAsyncResult* result, gpointer) {
  g_autoptr(GError) error = nullptr;
  // The connection is the process's shared one. GLib keeps it only while
  // someone holds it, and the subscription below lives as long as the
  // process does, so this reference does too.
  static glib::GObjectPtr<GDBusConnection> held;
  held = glib::GObjectPtr<GDBusConnection>::adopt(g_bus_get_finish(result, &error));
  GDBusConnection* bus = held.get();
  if (bus == nullptr) return;
  g_dbus_connection_signal_subscribe(bus, portal_name, settings_interface, "SettingChanged", portal_path,
                                     appearance_namespace, G_DBUS_SIGNAL_FLAGS_NONE, on_setting_changed, nullptr,
                                     nullptr);
  // Asked without waiting, so a slow or absent portal does not hold up the
  // first window; the window switches when the answer comes.
  g_dbus_connection_call(bus, portal_name, portal_path, settings_interface, "ReadOne",
                         g_variant_new("(ss)", appearance_namespace, color_scheme_key), nullptr,
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, on_read_done, GINT_TO_POINTER(1));
}

}  // namespace

void follow_desktop_color_scheme() { g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_bus, nullptr); }

}  // namespace vitrine::gtk
