// GoogleTest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <gtk/gtk.h>
#include <gdk/x11/gdkx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

#include "x11_window_icon.h"

#include <array>
#include <cstdint>
#include <vector>

#include "context_parts.h"

namespace vitrine {
namespace {

TEST(NetWmIconValue, PacksStraightArgbAfterTheSize) {
  const std::array<std::uint8_t, 8> pixels = {6, 8, 11, 154, 0xff, 0x80, 0x01, 0xff};
  const RgbaIcon icon{pixels, 2, 1};
  EXPECT_EQ(net_wm_icon_value(icon), (std::vector<unsigned long>{2, 1, 0x9a06080bUL, 0xffff8001UL}));
}

TEST(NetWmIconValue, RefusesIconsWhosePixelsDoNotMatchTheirSize) {
  const std::array<std::uint8_t, 8> pixels{};
  EXPECT_TRUE(net_wm_icon_value(RgbaIcon{pixels, 2, 2}).empty());
  EXPECT_TRUE(net_wm_icon_value(RgbaIcon{pixels, 0, 0}).empty());
  EXPECT_TRUE(net_wm_icon_value(RgbaIcon{pixels, 0, 2}).empty());
  // A size whose pixel count overflows 32 bits must not wrap to a match.
  EXPECT_TRUE(net_wm_icon_value(RgbaIcon{pixels, 0x80000000U, 2}).empty());
}

// Reads the window's _NET_WM_ICON back from the X server.
std::vector<unsigned long> read_net_wm_icon(GtkWindow* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  GdkDisplay* display = gdk_surface_get_display(surface);
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  XSync(xdisplay, False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(xdisplay, gdk_x11_surface_get_xid(surface),
                                        gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_ICON"), 0, 1 << 20,
                                        False, XA_CARDINAL, &type, &format, &count, &remaining, &data);
  std::vector<unsigned long> value;
  if (status == Success && data != nullptr && format == 32) {
    // Xlib hands 32-bit items out as C longs, sign-extended: only the low
    // 32 bits are the server's.
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) value.push_back(longs[i] & 0xffffffffUL);
  }
  if (data != nullptr) XFree(data);
  return value;
}

class X11WindowIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check()) GTEST_SKIP() << "no display";
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "not X11";
    window = GTK_WINDOW(gtk_window_new());
  }
  void TearDown() override {
    if (window != nullptr) gtk_window_destroy(window);
  }
  GtkWindow* window = nullptr;
  const RgbaIcon icon = quorvane::default_window_icon();
};

TEST_F(X11WindowIcon, SetOnARealizedWindowShowsTheProgramsPixels) {
  gtk_widget_realize(GTK_WIDGET(window));
  set_x11_window_icon(window, icon);
  const std::vector<unsigned long> value = read_net_wm_icon(window);
  ASSERT_EQ(value.size(), 2U + 256U);
  EXPECT_EQ(value, net_wm_icon_value(icon));
  EXPECT_EQ(value[2], 0x9a06080bUL);  // the top-left pixel (6, 8, 11, 154)
}

TEST_F(X11WindowIcon, SetBeforeRealizingTakesEffectOnEveryRealize) {
  set_x11_window_icon(window, icon);
  gtk_widget_realize(GTK_WIDGET(window));
  EXPECT_EQ(read_net_wm_icon(window), net_wm_icon_value(icon));
  // A new X window after unrealizing needs the property again.
  gtk_widget_unrealize(GTK_WIDGET(window));
  gtk_widget_realize(GTK_WIDGET(window));
  EXPECT_EQ(read_net_wm_icon(window), net_wm_icon_value(icon));
}

TEST_F(X11WindowIcon, InconsistentIconLeavesTheWindowAlone) {
  const std::array<std::uint8_t, 4> pixels{};
  set_x11_window_icon(window, RgbaIcon{pixels, 16, 16});
  gtk_widget_realize(GTK_WIDGET(window));
  EXPECT_TRUE(read_net_wm_icon(window).empty());
}

}  // namespace
}  // namespace vitrine
