#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "vitrine/backend.h"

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

 private:
  GMainLoop* loop_ = nullptr;
  std::function<void()> ready_;
  bool quit_requested_ = false;
};

}  // namespace

std::unique_ptr<Backend> create_gtk_backend() { return std::make_unique<GtkBackend>(); }

}  // namespace vitrine
