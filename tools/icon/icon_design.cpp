#include "icon_design.h"

#include <algorithm>
#include <cmath>

namespace quorvane::icon {

namespace {

// The design, in units of the icon's side (0 to 1):
// - a dark tile filling the square, with a leaf-like outline: the top-left
//   and bottom-right corners rounded less than the other two;
// - a thin darker rim along its edge, which keeps the tile apart from dark
//   panels and title bars;
// - a light "Q": a ring around the centre with an accent-coloured tail
//   reaching out to the bottom-right.
// The centre of the tile stays the tile's own colour at every size.
constexpr double small_corner_radius = 0.0863;
constexpr double large_corner_radius = 0.15625;
constexpr double rim_width = 0.02;  // never thinner than one pixel
constexpr double ring_radius = 0.25;
constexpr double ring_width = 0.105;
constexpr double tail_start_x = 0.57;
constexpr double tail_start_y = 0.63;
constexpr double tail_end_x = 0.80;
constexpr double tail_end_y = 0.83;
constexpr double tail_width = 0.11;
// The ring stops short of the tail by this much on either side of it, so
// the tail reads as crossing the ring rather than lying on it.
constexpr double tail_gap = 0.03;

struct Colour {
  double r, g, b;
};
constexpr Colour rim_colour{6, 8, 11};
constexpr Colour body_colour{20, 21, 25};
constexpr Colour ring_colour{236, 239, 246};
constexpr Colour tail_colour{94, 220, 200};

struct Point {
  double x, y;
};

// Signed distances in pixels: negative inside.

double tile_distance(Point p, double side) {
  // The corner in the point's quadrant and its radius.
  const bool left = p.x < side / 2;
  const bool top = p.y < side / 2;
  const double radius = (left == top ? small_corner_radius : large_corner_radius) * side;
  const double dx = left ? p.x : side - p.x;  // distance from the nearer vertical edge
  const double dy = top ? p.y : side - p.y;
  if (dx < radius && dy < radius) return std::hypot(radius - dx, radius - dy) - radius;
  return -std::min(dx, dy);
}

double ring_distance(Point p, double side) {
  const double d = std::hypot(p.x - side / 2, p.y - side / 2);
  return std::abs(d - ring_radius * side) - ring_width * side / 2;
}

double tail_distance(Point p, double side) {
  // A capsule: the distance to the segment from start to end, less its
  // half width.
  const Point a{tail_start_x * side, tail_start_y * side};
  const Point b{tail_end_x * side, tail_end_y * side};
  const double ex = b.x - a.x;
  const double ey = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey)) - tail_width * side / 2;
}

// The colour at a point inside the tile.
Colour colour_at(Point p, double side, double rim) {
  const double tail = tail_distance(p, side);
  if (tail < 0) return tail_colour;
  if (ring_distance(p, side) < 0 && tail >= tail_gap * side) return ring_colour;
  if (tile_distance(p, side) > -rim) return rim_colour;
  return body_colour;
}

// True when no edge of the drawing passes within `reach` pixels of p, so one
// sample speaks for the whole pixel.
bool far_from_edges(Point p, double side, double rim, double reach) {
  const double tile = tile_distance(p, side);
  return std::abs(tile) > reach && std::abs(tile + rim) > reach && std::abs(ring_distance(p, side)) > reach &&
         std::abs(tail_distance(p, side)) > reach && std::abs(tail_distance(p, side) - tail_gap * side) > reach;
}

std::uint8_t to_byte(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

}  // namespace

RgbaImage draw_icon(std::uint32_t size) {
  RgbaImage image;
  image.width = size;
  image.height = size;
  image.pixels.resize(static_cast<std::size_t>(size) * size * 4);
  const double side = size;
  const double rim = std::max(1.0, rim_width * side);
  // Pixels an edge passes through are sampled on a 32 x 32 grid: alpha then
  // has 1,024 steps, finer than the 255 of a byte.
  constexpr int grid = 32;
  for (std::uint32_t y = 0; y < size; ++y) {
    for (std::uint32_t x = 0; x < size; ++x) {
      const Point centre{x + 0.5, y + 0.5};
      double covered = 0;
      double r = 0;
      double g = 0;
      double b = 0;
      if (far_from_edges(centre, side, rim, 0.75)) {
        if (tile_distance(centre, side) < 0) {
          const Colour c = colour_at(centre, side, rim);
          covered = 1;
          r = c.r;
          g = c.g;
          b = c.b;
        }
      } else {
        int inside = 0;
        for (int sy = 0; sy < grid; ++sy) {
          for (int sx = 0; sx < grid; ++sx) {
            const Point p{x + (sx + 0.5) / grid, y + (sy + 0.5) / grid};
            if (tile_distance(p, side) >= 0) continue;
            const Colour c = colour_at(p, side, rim);
            ++inside;
            r += c.r;
            g += c.g;
            b += c.b;
          }
        }
        covered = static_cast<double>(inside) / (grid * grid);
        if (inside > 0) {
          r /= inside;
          g /= inside;
          b /= inside;
        }
      }
      // Straight alpha: the colour is the average over the covered part.
      std::uint8_t* pixel = image.at(x, y);
      pixel[0] = to_byte(r);
      pixel[1] = to_byte(g);
      pixel[2] = to_byte(b);
      pixel[3] = to_byte(covered * 255);
    }
  }
  return image;
}

}  // namespace quorvane::icon
