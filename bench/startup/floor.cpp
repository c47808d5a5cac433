// The floor of start-up cost: the barest GTK 4 + WebKitGTK 6.0 window that
// loads one address, with nothing of the program's platform around it. The
// start-up benchmark runs it beside the real program to see what the program
// adds. Usage: quorvane-startup-floor URL
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdio>

namespace {

gboolean quit_on_close(GtkWindow*, gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s URL\n", argv[0]);
    return 2;
  }
  if (!gtk_init_check()) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);

  GtkWidget* window = gtk_window_new();
  auto* gtk_window = reinterpret_cast<GtkWindow*>(window);
  gtk_window_set_title(gtk_window, "Quorvane");
  gtk_window_set_default_size(gtk_window, 1180, 820);
  g_signal_connect_data(window, "close-request", reinterpret_cast<GCallback>(&quit_on_close), loop, nullptr,
                        static_cast<GConnectFlags>(0));

  GtkWidget* view = webkit_web_view_new();
  gtk_window_set_child(gtk_window, view);
  gtk_window_present(gtk_window);
  webkit_web_view_load_uri(reinterpret_cast<WebKitWebView*>(view), argv[1]);

  // The close request is not vetoed: GTK destroys the window after it.
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
