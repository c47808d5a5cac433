#include "gtk_native_window.h"

#include <algorithm>
#include <cmath>

#include "vitrine/app_context.h"

#ifdef GDK_WINDOWING_X11
#include <X11/Xutil.h>
#include <gdk/x11/gdkx.h>
#endif

#if __has_include("x11_window_icon.h")
#include "x11_window_icon.h"
#define VITRINE_HAS_X11_WINDOW_ICON 1
#endif

namespace vitrine::gtk {

namespace {

int to_pixels(double logical) { return static_cast<int>(std::lround(logical)); }

// GTK's default size is the size of the whole window, title bar included when
// GTK draws one itself. The inner size asked for is that of the page, so the
// title bar's share is measured (the window is realized, so GTK has decided
// on its decorations) and added.
void set_inner_default_size(GtkWindow* window, GtkWidget* content, int width, int height) {
  gtk_widget_set_size_request(content, width, height);
  gtk_widget_realize(GTK_WIDGET(window));
  int min_width = 0;
  int min_height = 0;
  int natural = 0;
  gtk_widget_measure(GTK_WIDGET(window), GTK_ORIENTATION_HORIZONTAL, -1, &min_width, &natural, nullptr, nullptr);
  gtk_widget_measure(GTK_WIDGET(window), GTK_ORIENTATION_VERTICAL, min_width, &min_height, &natural, nullptr, nullptr);
  gtk_window_set_default_size(window, std::max(min_width, width), std::max(min_height, height));
}

// GTK 4.8 on X11 writes the minimum size into WM_NORMAL_HINTS only after the
// window's first layout, so a window manager that reads the hints when the
// window is mapped would not see it. The realized window's own minimum is
// written here, before it is shown; GTK's later hints say the same.
void set_minimum_size_hint_before_map(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (surface == nullptr || !GDK_IS_X11_SURFACE(surface)) return;
  int min_width = 0;
  int min_height = 0;
  int natural = 0;
  gtk_widget_measure(GTK_WIDGET(window), GTK_ORIENTATION_HORIZONTAL, -1, &min_width, &natural, nullptr, nullptr);
  gtk_widget_measure(GTK_WIDGET(window), GTK_ORIENTATION_VERTICAL, min_width, &min_height, &natural, nullptr, nullptr);
  if (min_width <= 0 || min_height <= 0) return;
  const int scale = gdk_surface_get_scale_factor(surface);
  XSizeHints hints{};
  hints.flags = PMinSize;
  hints.min_width = min_width * scale;
  hints.min_height = min_height * scale;
  XSetWMNormalHints(gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface)), gdk_x11_surface_get_xid(surface),
                    &hints);
#else
  (void)window;
#endif
}

}  // namespace

GtkNativeWindow::GtkNativeWindow(const WindowRequest& request, WindowEvents& events)
    : events_(events), window_(GTK_WINDOW(gtk_window_new())) {
  GtkWindow* window = window_;
  // The title is there before the first frame.
  gtk_window_set_title(window, request.title.c_str());
  gtk_window_set_resizable(window, request.resizable ? TRUE : FALSE);

  // The web view comes later; this box holds the window's sizes meanwhile and
  // then holds the view.
  GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_window_set_child(window, content);
  set_inner_default_size(window, content, to_pixels(request.inner_size.width), to_pixels(request.inner_size.height));
  // From now on the box's request is the window's minimum inner size.
  if (request.min_inner_size)
    gtk_widget_set_size_request(content, to_pixels(request.min_inner_size->width),
                                to_pixels(request.min_inner_size->height));
  else
    gtk_widget_set_size_request(content, -1, -1);
  if (request.min_inner_size && request.resizable) set_minimum_size_hint_before_map(window);

#ifdef VITRINE_HAS_X11_WINDOW_ICON
  if (request.context != nullptr && request.context->default_window_icon)
    set_x11_window_icon(window, *request.context->default_window_icon);
#endif

  destroy_connection_ = glib::connect_signal(window, "destroy", &GtkNativeWindow::on_destroy, this);
  gtk_window_present(window);
}

GtkNativeWindow::~GtkNativeWindow() {
  web_view_.reset();
  destroy_quietly();
}

void GtkNativeWindow::destroy_quietly() {
  destroy_connection_.disconnect();
  if (!destroyed_) {
    destroyed_ = true;
    gtk_window_destroy(window_);
  }
  window_ = nullptr;
}

void GtkNativeWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* native = static_cast<GtkNativeWindow*>(self);
  if (native->destroyed_) return;
  native->destroyed_ = true;
  native->window_ = nullptr;
  native->events_.window_destroyed();
}

}  // namespace vitrine::gtk
