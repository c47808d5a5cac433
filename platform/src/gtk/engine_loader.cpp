#include "engine_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <string>
#include <utility>

namespace vitrine::gtk {

namespace {

std::string executable_directory() {
  std::array<char, 4096> path{};
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return {};
  std::string text(path.data(), static_cast<std::size_t>(length));
  auto slash = text.rfind('/');
  return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

Error runtime_missing() { return Error(ErrorKind::Runtime, std::string(runtime_missing_text)); }

}  // namespace

LoadedEngine::LoadedEngine(void* handle, std::unique_ptr<engine::WebEngine> engine)
    : handle_(handle), engine_(std::move(engine)) {}

LoadedEngine::LoadedEngine(LoadedEngine&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), engine_(std::move(other.engine_)) {}

LoadedEngine& LoadedEngine::operator=(LoadedEngine&& other) noexcept {
  if (this != &other) {
    engine_ = std::move(other.engine_);
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

LoadedEngine::~LoadedEngine() {
  // The engine's code must still be mapped while its object goes.
  engine_.reset();
  if (handle_ != nullptr) dlclose(handle_);
}

Result<LoadedEngine> load_engine_module() {
  const std::string directory = executable_directory();
  if (directory.empty()) return runtime_missing();
  // RTLD_NODELETE: the engine starts threads of its own that may outlive our
  // handle, so its code stays mapped until the process ends.
  constexpr int flags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
  void* handle = nullptr;
  for (const std::string& candidate :
       {directory + "/" + engine::module_file_name, directory + "/../lib/quorvane/" + engine::module_file_name}) {
    if (access(candidate.c_str(), F_OK) != 0) continue;
    // The first module found is the one: a broken engine library under it
    // (missing, or not a library) means the runtime is missing, not that
    // another module should be tried.
    handle = dlopen(candidate.c_str(), flags);
    break;
  }
  if (handle == nullptr) return runtime_missing();
  auto entry = reinterpret_cast<engine::ModuleEntry>(dlsym(handle, engine::module_entry_symbol));
  engine::WebEngine* made = entry != nullptr ? entry(engine::module_interface_version) : nullptr;
  if (made == nullptr) {
    dlclose(handle);
    return runtime_missing();
  }
  return LoadedEngine(handle, std::unique_ptr<engine::WebEngine>(made));
}

}  // namespace vitrine::gtk
