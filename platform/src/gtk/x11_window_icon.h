#pragma once
// The window icon on X11. GTK 4 takes window icons by name from the icon
// theme only; to show the program's own pixels, the window's _NET_WM_ICON
// property is set from them, which window managers and task bars read.

#include <gtk/gtk.h>

#include <vector>

#include "vitrine/package.h"

namespace vitrine {

// Shows `icon` as the icon of `window` on X11: now if the window is realized,
// and again whenever it is realized anew (a new X window needs the property
// again). The pixels are copied. Does nothing on other windowing systems and
// for an icon whose pixel count does not match its size.
void set_x11_window_icon(GtkWindow* window, const vitrine::RgbaIcon& icon);

// The property's value: width, height, then one ARGB value a pixel (alpha in
// the high byte, not premultiplied), rows top to bottom, each in a C long as
// Xlib wants for 32-bit properties. Empty for an inconsistent icon.
std::vector<unsigned long> net_wm_icon_value(const vitrine::RgbaIcon& icon);

}  // namespace vitrine
