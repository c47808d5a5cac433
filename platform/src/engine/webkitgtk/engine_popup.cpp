#include "engine_popup.h"

#include <memory>

#include "gobject_ptr.h"

namespace vitrine::webkitgtk {

namespace {

class EnginePopup {
 public:
  explicit EnginePopup(WebKitWebView* opener)
      : view_(glib::GObjectPtr<WebKitWebView>::ref_sink(
            WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", opener, nullptr)))) {
    ready_ = glib::connect_signal(view_.get(), "ready-to-show", &EnginePopup::on_ready_to_show, this);
    close_ = glib::connect_signal(view_.get(), "close", &EnginePopup::on_close, this);
    title_ = glib::connect_signal(view_.get(), "notify::title", &EnginePopup::on_title, this);
  }
  EnginePopup(const EnginePopup&) = delete;
  EnginePopup& operator=(const EnginePopup&) = delete;

  ~EnginePopup() = default;

  WebKitWebView* view() const { return view_.get(); }

 private:
  static void on_ready_to_show(WebKitWebView*, gpointer self) { static_cast<EnginePopup*>(self)->show(); }

  void show() {
    if (window_ != nullptr) return;
    window_ = GTK_WINDOW(gtk_window_new());
    GdkRectangle geometry{};
    webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view_.get()), &geometry);
    gtk_window_set_default_size(window_, geometry.width > 0 ? geometry.width : 800,
                                geometry.height > 0 ? geometry.height : 600);
    update_title();
    gtk_window_set_child(window_, GTK_WIDGET(view_.get()));
    destroy_ = glib::connect_signal(window_, "destroy", &EnginePopup::on_window_destroyed, this);
    gtk_window_present(window_);
  }

  static void on_title(GObject*, GParamSpec*, gpointer self) { static_cast<EnginePopup*>(self)->update_title(); }

  void update_title() {
    if (window_ == nullptr) return;
    const char* title = webkit_web_view_get_title(view_.get());
    gtk_window_set_title(window_, title != nullptr ? title : "");
  }

  // The page called window.close().
  static void on_close(WebKitWebView*, gpointer self) {
    auto* popup = static_cast<EnginePopup*>(self);
    if (popup->window_ != nullptr)
      gtk_window_destroy(popup->window_);  // on_window_destroyed ends the pop-up
    else
      end(popup);
  }

  static void on_window_destroyed(GtkWidget*, gpointer self) { end(static_cast<EnginePopup*>(self)); }

  // A pop-up owns itself from open_engine_popup on (no window of the
  // platform's holds it), and ends here, once, from its own signals.
  static void end(EnginePopup* popup) { std::unique_ptr<EnginePopup> owned(popup); }

  glib::GObjectPtr<WebKitWebView> view_;
  // Owned by GTK's list of toplevels until gtk_window_destroy (a reference
  // of ours would keep "destroy" from being emitted).
  GtkWindow* window_ = nullptr;
  glib::SignalConnection ready_;
  glib::SignalConnection close_;
  glib::SignalConnection title_;
  glib::SignalConnection destroy_;
};

}  // namespace

WebKitWebView* open_engine_popup(WebKitWebView* opener) {
  // Owns itself: it goes when its window is destroyed or its page closes.
  auto* popup = new EnginePopup(opener);  // NOLINT(cppcoreguidelines-owning-memory)
  return popup->view();
}

}  // namespace vitrine::webkitgtk
