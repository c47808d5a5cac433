#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "vitrine/app.h"

namespace vitrine {

namespace {

Result<InvokeKey> random_invoke_key() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error::from_errno(errno);
    }
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char digits[] = "0123456789abcdef";
  InvokeKey key;
  key.text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    key.text.push_back(digits[byte >> 4]);
    key.text.push_back(digits[byte & 0xf]);
  }
  return key;
}

}  // namespace

AppBuilder::AppBuilder(InvokeKey key) : invoke_key_(std::move(key)), setup_hook_([](App&) { return Result<void>(); }) {}

Result<AppBuilder> create_app_builder() {
  auto key = VITRINE_TRY(random_invoke_key());
  return AppBuilder(std::move(key));
}

void set_setup_hook(AppBuilder& builder, SetupHook hook) {
  builder.setup_hook_ = nullptr;  // release the previous hook before taking the new one
  builder.setup_hook_ = std::move(hook);
  builder.default_setup_hook_ = false;
}

}  // namespace vitrine
