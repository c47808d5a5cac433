#include <array>
#include <cstdint>

#include "context_parts.h"

namespace quorvane {

namespace {
// Placeholder pixels until the icon generator provides the decoded image.
constexpr std::array<std::uint8_t, 16 * 16 * 4> icon_pixels{};
}  // namespace

vitrine::RgbaIcon default_window_icon() { return vitrine::RgbaIcon{icon_pixels, 16, 16}; }

}  // namespace quorvane
