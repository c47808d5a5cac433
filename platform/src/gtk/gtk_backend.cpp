#include <gtk/gtk.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "color_scheme.h"
#include "engine_loader.h"
#include "gtk_native_window.h"
#include "runtime_missing_dialog.h"
#include "vitrine/app_context.h"
#include "vitrine/backend.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace vitrine {

namespace {

class GtkBackend final : public Backend {
 public:
  ~GtkBackend() override {
    if (loop_ != nullptr) g_main_loop_unref(loop_);
  }

  Result<void> start() override {
    // gtk_init_check takes no command line: the program's arguments are not
    // GTK's, and a missing display must be an error, not an exit.
    if (!gtk_init_check()) {
      const char* display = std::getenv("DISPLAY");
      const char* wayland = std::getenv("WAYLAND_DISPLAY");
      return Error(ErrorKind::Window, std::string("failed to initialize GTK: cannot open display (DISPLAY=") +
                                          (display != nullptr ? display : "unset") +
                                          ", WAYLAND_DISPLAY=" + (wayland != nullptr ? wayland : "unset") + ")");
    }
    loop_ = g_main_loop_new(nullptr, FALSE);
    gtk::follow_desktop_color_scheme();
    // The engine is looked for now; its absence is told to the user when the
    // first window needs it, over that (empty) window.
    engine_ = gtk::load_engine_module();
    return Ok{};
  }

  void run(std::function<void()> on_ready) override {
    ready_ = std::move(on_ready);
    g_idle_add_once(
        [](gpointer self) {
          auto* backend = static_cast<GtkBackend*>(self);
          auto ready = std::move(backend->ready_);
          ready();
        },
        this);
    if (!quit_requested_) g_main_loop_run(loop_);
  }

  void quit() override {
    quit_requested_ = true;
    g_main_loop_quit(loop_);
  }

  void post(std::function<void()> task) override {
    tasks_.push_back(std::move(task));
    if (tasks_.size() == 1) g_idle_add_once(&GtkBackend::run_tasks, this);
  }

  Result<std::unique_ptr<NativeWindow>> create_window(const WindowRequest& request, WindowEvents& events) override {
    set_program_class(request);
    auto native = std::make_unique<gtk::GtkNativeWindow>(request, events);
    if (!engine_ || engine_->has_error()) {
      gtk::show_runtime_missing_dialog();
      native->destroy_quietly();
      return Error(ErrorKind::Runtime, std::string(runtime_missing_text));
    }
    auto view = engine_->value().get()->create_web_view(native->window(), request, events);
    if (view.has_error()) {
      native->destroy_quietly();
      return std::move(view).error();
    }
    native->set_web_view(std::move(view).value());
    return std::unique_ptr<NativeWindow>(std::move(native));
  }

 private:
  // WM_CLASS is (program name, program class); GDK makes the class from the
  // name with a capital first letter, which the desktop entry would not match.
  static void set_program_class(const WindowRequest& request) {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    if (request.context == nullptr || request.context->settings.identifier.empty() || display == nullptr ||
        !GDK_IS_X11_DISPLAY(display))
      return;
    gdk_x11_display_set_program_class(display, request.context->settings.identifier.c_str());
#else
    (void)request;
#endif
  }

  static void run_tasks(gpointer self) {
    auto* backend = static_cast<GtkBackend*>(self);
    std::deque<std::function<void()>> tasks;
    tasks.swap(backend->tasks_);
    for (auto& task : tasks) task();
  }

  GMainLoop* loop_ = nullptr;
  std::function<void()> ready_;
  bool quit_requested_ = false;
  std::deque<std::function<void()>> tasks_;
  std::optional<Result<gtk::LoadedEngine>> engine_;
};

}  // namespace

std::unique_ptr<Backend> create_gtk_backend() { return std::make_unique<GtkBackend>(); }

}  // namespace vitrine
