#include "runtime_missing_dialog.h"

#include <gtk/gtk.h>

#include <cstring>
#include <string>

#include "gobject_ptr.h"

namespace vitrine::gtk {

namespace {

// GTK reports every dialog mapped without a transient parent on standard
// error. This dialog has no parent on purpose (the window behind it is the
// one that failed), so that one report is dropped while it is up.
bool dialog_is_up = false;

GLogWriterOutput filtered_log_writer(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if (dialog_is_up && (level & G_LOG_LEVEL_MESSAGE) != 0) {
    const char* domain = nullptr;
    const char* message = nullptr;
    for (gsize i = 0; i < count; ++i) {
      if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) domain = static_cast<const char*>(fields[i].value);
      if (std::strcmp(fields[i].key, "MESSAGE") == 0) message = static_cast<const char*>(fields[i].value);
    }
    if (domain != nullptr && message != nullptr && std::strcmp(domain, "Gtk") == 0 &&
        std::strstr(message, "without a transient parent") != nullptr)
      return G_LOG_WRITER_HANDLED;
  }
  return g_log_writer_default(level, fields, count, data);
}

void install_log_filter_once() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  g_log_set_writer_func(filtered_log_writer, nullptr, nullptr);
}

std::string dialog_markup() {
  const std::string link = std::string("<a href=\"") + engine_download_page + "\">" + engine_download_page + "</a>";
  return "Could not find the WebKitGTK Runtime.\n\n"
         "Make sure it is installed or download it from " +
         link +
         "\n\n"
         "You may have it installed on another user account, but it is not available for this one.\n";
}

gboolean open_link(GtkLabel* label, const char* uri, gpointer) {
  // The dialog stays open: the user may still want to read it.
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(label));
  gtk_show_uri(GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr, uri, GDK_CURRENT_TIME);
  return TRUE;
}

void hide_empty_labels(GtkWidget* area) {
  for (GtkWidget* child = gtk_widget_get_first_child(area); child != nullptr;
       child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_LABEL(child) && *gtk_label_get_text(GTK_LABEL(child)) == '\0') gtk_widget_set_visible(child, FALSE);
  }
}

}  // namespace

void show_runtime_missing_dialog() {
  install_log_filter_once();

  // No main instruction: the message dialog's primary text stays empty and
  // the three paragraphs go into its message area, beside the error icon
  // (GTK 4.8's message dialog draws no icon of its own).
  auto dialog = glib::GObjectPtr<GtkWidget>::ref_sink(
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, nullptr));
  gtk_window_set_title(GTK_WINDOW(dialog.get()), "Error");
  // Kept alive when closed, so that only this function destroys it.
  gtk_window_set_hide_on_close(GTK_WINDOW(dialog.get()), TRUE);

  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog.get()));
  hide_empty_labels(area);
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_widget_set_margin_top(row, 12);
  gtk_widget_set_margin_start(row, 12);
  gtk_widget_set_margin_end(row, 12);
  GtkWidget* icon = gtk_image_new_from_icon_name("dialog-error");
  gtk_image_set_pixel_size(GTK_IMAGE(icon), 48);
  gtk_widget_set_valign(icon, GTK_ALIGN_START);
  GtkWidget* text = gtk_label_new(nullptr);
  gtk_label_set_markup(GTK_LABEL(text), dialog_markup().c_str());
  // Unwrapped: the lines are short enough, and a wrapping label beside the
  // icon makes GTK 4.8 misjudge the row's height.
  gtk_label_set_xalign(GTK_LABEL(text), 0);
  g_signal_connect(text, "activate-link", G_CALLBACK(open_link), nullptr);
  gtk_box_append(GTK_BOX(row), icon);
  gtk_box_append(GTK_BOX(row), text);
  gtk_box_append(GTK_BOX(area), row);

  // gtk_dialog_run is gone in GTK 4: wait for the answer in a nested loop.
  // Escape and the close box answer with a response too.
  g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
  gulong response = g_signal_connect_swapped(dialog.get(), "response", G_CALLBACK(g_main_loop_quit), loop);
  dialog_is_up = true;
  gtk_window_present(GTK_WINDOW(dialog.get()));
  g_main_loop_run(loop);
  dialog_is_up = false;
  g_signal_handler_disconnect(dialog.get(), response);
  gtk_window_destroy(GTK_WINDOW(dialog.get()));
}

}  // namespace vitrine::gtk
