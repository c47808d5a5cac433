/* A stand-in for the desktop's settings portal on a private session bus, for
 * window tests of the light and dark style:
 *
 *   qv-fake-settings-portal SCHEME
 *
 * owns org.freedesktop.portal.Desktop and answers Read and ReadOne of
 * org.freedesktop.appearance color-scheme with SCHEME (0 no preference,
 * 1 prefer dark, 2 prefer light); every other key is not found. Runs until
 * it is killed. */
#include <gio/gio.h>
#include <stdlib.h>

static guint32 scheme;

static const char interface_xml[] =
    "<node><interface name='org.freedesktop.portal.Settings'>"
    "<method name='ReadOne'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='v' direction='out'/></method>"
    "<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='v' direction='out'/></method>"
    "<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>"
    "</interface></node>";

static void on_call(GDBusConnection* connection, const char* sender, const char* path, const char* interface,
                    const char* method, GVariant* arguments, GDBusMethodInvocation* invocation, gpointer data) {
  (void)connection, (void)sender, (void)path, (void)interface, (void)data;
  const char* name_space = NULL;
  const char* key = NULL;
  g_variant_get(arguments, "(&s&s)", &name_space, &key);
  if (g_strcmp0(name_space, "org.freedesktop.appearance") != 0 || g_strcmp0(key, "color-scheme") != 0) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.NotFound",
                                               "Requested setting not found");
    return;
  }
  GVariant* value = g_variant_new_uint32(scheme);
  /* Read wraps the value in one more variant than ReadOne. */
  if (g_strcmp0(method, "Read") == 0) value = g_variant_new_variant(value);
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
}

static const GDBusInterfaceVTable vtable = {on_call, NULL, NULL, {NULL}};

static void on_bus(GDBusConnection* connection, const char* name, gpointer data) {
  (void)name, (void)data;
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(interface_xml, NULL);
  g_dbus_connection_register_object(connection, "/org/freedesktop/portal/desktop", info->interfaces[0], &vtable, NULL,
                                    NULL, NULL);
  g_dbus_node_info_unref(info);
}

static void on_name_lost(GDBusConnection* connection, const char* name, gpointer data) {
  (void)connection, (void)name, (void)data;
  exit(1);
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  scheme = (guint32)strtoul(argv[1], NULL, 10);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.portal.Desktop", G_BUS_NAME_OWNER_FLAGS_NONE, on_bus, NULL,
                 on_name_lost, NULL, NULL);
  g_main_loop_run(g_main_loop_new(NULL, FALSE));
  return 0;
}
