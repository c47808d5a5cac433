#include "vitrine/app.h"

#include "platform_window.h"
#include "vitrine/backend.h"
#include "vitrine/failure.h"
#include "vitrine/window.h"

namespace vitrine {

App::App(AppBuilder&& builder, ApplicationContext&& context, std::unique_ptr<Backend> backend)
    : builder_(std::move(builder)), context_(std::move(context)), backend_(std::move(backend)) {}

App::~App() = default;

std::size_t App::window_count() const { return windows_.size(); }

bool App::has_window(std::string_view label) const { return windows_.find(label) != windows_.end(); }

void App::quit_if_no_windows() {
  if (window_count() == 0) backend_->quit();
}

Result<WindowHandle> App::add_window(WindowConfig&& config) {
  if (has_window(config.label))
    return Error(ErrorKind::InvalidInput, "a window with label `" + config.label + "` already exists");
  WindowRequest request;
  request.label = config.label;
  request.start_url = config.start_url.href();
  request.start_origin = config.start_url.origin().serialize();
  request.title = config.title;
  request.inner_size = config.inner_size;
  request.min_inner_size = config.min_inner_size;
  request.resizable = config.resizable;
  request.context = &context_;
  request.invoke_key = &builder_.invoke_key_;

  // The entry exists before the native window does, so that the engine's
  // first reports (the start address itself) already meet the handlers.
  std::string label = config.label;
  auto window = std::make_unique<PlatformWindow>(*this, std::move(config));
  auto native = backend_->create_window(request, *window);
  if (native.has_error()) return std::move(native).error();
  window->attach(std::move(native).value());
  windows_.emplace(label, std::move(window));
  return WindowHandle{std::move(label)};
}

void App::window_destroyed(std::string_view label) {
  // Reported from inside the native window's own teardown: the entry (and
  // with it the native window object) goes once that has unwound.
  backend_->post([this, name = std::string(label)] {
    if (auto found = windows_.find(name); found != windows_.end()) windows_.erase(found);
    quit_if_no_windows();
  });
}

Result<int> App::run() {
  // The asset source gets its one look at the application before any window
  // can ask it for a file.
  if (context_.asset_table) context_.asset_table->prepare(*this);
  backend_->run([this] {
    SetupHook hook = std::move(builder_.setup_hook_);
    if (auto done = hook(*this); done.has_error()) {
      fatal("Failed to setup app: error encountered during setup hook: " + done.error().text());
    }
    // With no window at all after setup, the loop ends at once.
    quit_if_no_windows();
  });
  return 0;
}

Result<int> run_application_on(AppBuilder&& builder, ApplicationContext&& context, std::unique_ptr<Backend> backend) {
  VITRINE_TRY(backend->start());
  App app(std::move(builder), std::move(context), std::move(backend));
  return app.run();
}

}  // namespace vitrine
