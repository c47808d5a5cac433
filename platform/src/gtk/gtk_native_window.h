#pragma once
// The native window of a web-view window on GTK 4.

#include <gtk/gtk.h>

#include <memory>

#include "engine_module.h"
#include "gobject_ptr.h"
#include "vitrine/backend.h"

namespace vitrine::gtk {

class GtkNativeWindow final : public NativeWindow {
 public:
  // Creates the window with its title and sizes and shows it, empty.
  GtkNativeWindow(const WindowRequest& request, WindowEvents& events);
  GtkNativeWindow(const GtkNativeWindow&) = delete;
  GtkNativeWindow& operator=(const GtkNativeWindow&) = delete;
  ~GtkNativeWindow() override;

  GtkWindow* window() const { return window_; }
  // The web view goes in after the window is on screen.
  void set_web_view(std::unique_ptr<engine::EngineWebView> web_view) { web_view_ = std::move(web_view); }
  // Destroys the window without reporting it (the window never got a web view).
  void destroy_quietly();

 private:
  static void on_destroy(GtkWidget* widget, gpointer self);

  WindowEvents& events_;
  // GTK's list of toplevels owns the window until gtk_window_destroy; a
  // reference of ours would keep it from ever being disposed, and "destroy"
  // from ever being emitted. Null once it is gone.
  GtkWindow* window_;
  glib::SignalConnection destroy_connection_;
  std::unique_ptr<engine::EngineWebView> web_view_;
  bool destroyed_ = false;
};

}  // namespace vitrine::gtk
