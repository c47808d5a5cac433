#include "context_parts.h"
#include "window_icon_pixels.h"

namespace quorvane {

// The pixels were decoded from the icon group's 16 x 16 image when the
// program was built; the icon borrows them for the life of the process.
vitrine::RgbaIcon default_window_icon() {
  return vitrine::RgbaIcon{window_icon_rgba, window_icon_width, window_icon_height};
}

}  // namespace quorvane
