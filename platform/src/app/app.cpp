#include "vitrine/app.h"
#include "vitrine/backend.h"
#include "vitrine/failure.h"

namespace vitrine {

App::App(AppBuilder&& builder, ApplicationContext&& context, std::unique_ptr<Backend> backend)
    : builder_(std::move(builder)), context_(std::move(context)), backend_(std::move(backend)) {}

App::~App() = default;

std::size_t App::window_count() const { return 0; }

void App::quit_if_no_windows() {
  if (window_count() == 0) backend_->quit();
}

Result<int> App::run() {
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
