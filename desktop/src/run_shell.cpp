/*
 * Runs the program: creates the application builder, registers the main-window setup hook, builds
 * the application context on a named thread with an 8 MiB stack, waits for it, then hands builder
 * and context to run_application. Each failure ends the process, either through vitrine::fatal
 * with the error's detail or, when the context build itself failed, through one stderr line and
 * _exit.
 */
#include "run_shell.h"

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "app_context_builder.h"
#include "embedded_assets.h"
#include "setup_main_window.h"
#include "vitrine/app.h"
#include "vitrine/failure.h"
#include "vitrine/thread.h"

namespace quorvane {

namespace {

constexpr std::string_view context_thread_name = "builds the generated app context";
// 8 × 1024 × 1024 = 8,388,608 bytes, the 8 MiB named in the spawn error.
constexpr std::size_t context_thread_stack_size = std::size_t{8} * 1024 * 1024;

[[noreturn]] void context_build_failed() {
  // The context thread has reported its own failure already; this is the one
  // line from the main thread. Nothing else is released.
  static constexpr std::string_view line = "generated application context panicked during creation\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  // _exit skips exit handlers and static destructors and does not flush stdio, hence the explicit
  // fflush.
  _exit(vitrine::fatal_exit_status);
}

}  // namespace

void run_shell() {
  auto created = vitrine::create_app_builder();
  if (created.has_error()) vitrine::fatal("failed to create the application builder: " + created.error().detailed());
  vitrine::AppBuilder builder = std::move(created).value();
  vitrine::set_setup_hook(builder, setup_main_window);

  vitrine::EmbeddedAssetTable table = lay_out_embedded_asset_table();
  auto spawned =
      vitrine::spawn_named_thread(std::string(context_thread_name), context_thread_stack_size, [table]() mutable {
        ContextSlot slot;
        // The slot is local to the thread and its context is moved out as the thread's result; if
        // the build fails, the thread unwinds before the dereference.
        return std::move(*context_thread_body(slot, table));
      });
  if (spawned.has_error()) vitrine::fatal("unable to create thread with 8MiB stack: " + spawned.error().detailed());

  auto joined = spawned.value().join();
  if (joined.has_error()) {
    // ThreadFailed marks a failure inside the context build; any other join error goes to fatal
    // with its detail.
    if (joined.error().kind() == vitrine::ErrorKind::ThreadFailed) context_build_failed();
    vitrine::fatal("failed to join the context thread: " + joined.error().detailed());
  }

  auto ran = vitrine::run_application(std::move(builder), std::move(joined).value());
  if (ran.has_error()) vitrine::fatal("error occurred while running this app: " + ran.error().detailed());
}

}  // namespace quorvane
