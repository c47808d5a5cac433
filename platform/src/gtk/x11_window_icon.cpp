#include "x11_window_icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/x11/gdkx.h>

#include <cstdint>
#include <memory>

namespace vitrine {

namespace {

// Large enough for any real icon; keeps a corrupt size from asking Xlib for
// a property bigger than the server accepts.
constexpr std::uint64_t max_icon_side = 1024;

using IconValue = std::vector<unsigned long>;

void apply_to_surface(GtkWindow* window, const IconValue& value) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (surface == nullptr || !GDK_IS_X11_SURFACE(surface)) return;
  GdkDisplay* display = gdk_surface_get_display(surface);
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  const Atom property = gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_ICON");
  // Xlib takes 32-bit property data as an array of C long.
  XChangeProperty(xdisplay, gdk_x11_surface_get_xid(surface), property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
}

void on_realize(GtkWidget* widget, gpointer data) {
  apply_to_surface(GTK_WINDOW(widget), *static_cast<IconValue*>(data));
}

void release_value(gpointer data, GClosure* /*closure*/) {
  const std::unique_ptr<IconValue> owned(static_cast<IconValue*>(data));
}

}  // namespace

std::vector<unsigned long> net_wm_icon_value(const vitrine::RgbaIcon& icon) {
  const std::uint64_t width = icon.width;
  const std::uint64_t height = icon.height;
  if (width == 0 || height == 0 || width > max_icon_side || height > max_icon_side) return {};
  if (icon.pixels.size() != width * height * 4) return {};
  IconValue value;
  value.reserve(2 + width * height);
  value.push_back(icon.width);
  value.push_back(icon.height);
  for (std::size_t at = 0; at < icon.pixels.size(); at += 4) {
    const unsigned long r = icon.pixels[at];
    const unsigned long g = icon.pixels[at + 1];
    const unsigned long b = icon.pixels[at + 2];
    const unsigned long a = icon.pixels[at + 3];
    value.push_back((a << 24) | (r << 16) | (g << 8) | b);
  }
  return value;
}

void set_x11_window_icon(GtkWindow* window, const vitrine::RgbaIcon& icon) {
  if (window == nullptr || !GDK_IS_X11_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window)))) return;
  auto value = std::make_unique<IconValue>(net_wm_icon_value(icon));
  if (value->empty()) return;
  if (gtk_widget_get_realized(GTK_WIDGET(window))) apply_to_surface(window, *value);
  // The handler owns its copy of the value; GLib releases it with the
  // connection, when the window is finalized.
  g_signal_connect_data(window, "realize", G_CALLBACK(on_realize), value.release(), release_value, G_CONNECT_AFTER);
}

}  // namespace vitrine
