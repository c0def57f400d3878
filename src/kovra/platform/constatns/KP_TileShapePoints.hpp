#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/physics/Vec2.hpp"

class KP_Point;
namespace rt {
class Graphics;
}

// The outline of every tile shape in cell units (origin at the cell's top-left corner, y down,
// 1 = one cell edge), corners clockwise on screen.
class KP_TileShapePoints {
 private:
  using P = rt::Point;
  static constexpr P CELL[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  static constexpr P RV1_[] = {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}};
  static constexpr P RV2_[] = {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}};
  static constexpr P RH1_[] = {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}};
  static constexpr P RH2_[] = {{0, 0.5}, {1, 0.5}, {1, 1}, {0, 1}};
  static constexpr P TR1_[] = {{0, 1}, {1, 0}, {1, 1}};
  static constexpr P TR2_[] = {{0, 0}, {1, 1}, {0, 1}};
  static constexpr P TR3_[] = {{0, 0}, {1, 0}, {1, 1}};
  static constexpr P TR4_[] = {{0, 0}, {1, 0}, {0, 1}};
  static constexpr P TP1_[] = {{0, 0.5}, {1, 0}, {1, 1}, {0, 1}};
  static constexpr P TP2_[] = {{0, 0}, {1, 0.5}, {1, 1}, {0, 1}};
  static constexpr P TP3_[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0.5}};
  static constexpr P TP4_[] = {{0, 0}, {1, 0}, {1, 0.5}, {0, 1}};
  static constexpr P TP5_[] = {{0.5, 0}, {1, 0}, {1, 1}, {0, 1}};
  static constexpr P TP6_[] = {{0, 0}, {0.5, 0}, {1, 1}, {0, 1}};
  static constexpr P TP7_[] = {{0, 0}, {1, 0}, {1, 1}, {0.5, 1}};
  static constexpr P TP8_[] = {{0, 0}, {1, 0}, {0.5, 1}, {0, 1}};
  static constexpr P TH1_[] = {{0, 1}, {1, 0.5}, {1, 1}};
  static constexpr P TH2_[] = {{0, 0.5}, {1, 1}, {0, 1}};
  static constexpr P TH3_[] = {{0, 0}, {1, 0}, {1, 0.5}};
  static constexpr P TH4_[] = {{0, 0}, {1, 0}, {0, 0.5}};
  static constexpr P TH5_[] = {{0, 0.5}, {1, 0}, {1, 0.5}};
  static constexpr P TH6_[] = {{0, 0}, {1, 0.5}, {0, 0.5}};
  static constexpr P TH7_[] = {{0, 0.5}, {1, 0.5}, {1, 1}};
  static constexpr P TH8_[] = {{0, 0.5}, {1, 0.5}, {0, 1}};
  static constexpr P TV1_[] = {{1, 0}, {1, 1}, {0.5, 1}};
  static constexpr P TV2_[] = {{0, 0}, {0.5, 1}, {0, 1}};
  static constexpr P TV3_[] = {{0.5, 0}, {1, 0}, {1, 1}};
  static constexpr P TV4_[] = {{0, 0}, {0.5, 0}, {0, 1}};
  static constexpr P TV5_[] = {{0.5, 0}, {0.5, 1}, {0, 1}};
  static constexpr P TV6_[] = {{0.5, 0}, {1, 1}, {0.5, 1}};
  static constexpr P TV7_[] = {{0, 0}, {0.5, 0}, {0.5, 1}};
  static constexpr P TV8_[] = {{0.5, 0}, {1, 0}, {0.5, 1}};

 public:
  KP_TileShapePoints() = delete;

  using Corners = std::span<const rt::Point>;

  // Indexed by shape number; entry 0 (no shape) is empty.
  static constexpr std::array<Corners, KP_TileShapeType::TOTAL_SHAPES> POINTS = {
      Corners{}, CELL, RV1_, RV2_, RH1_, RH2_, TR1_, TR2_, TR3_, TR4_, TP1_, TP2_,
      TP3_,      TP4_, TP5_, TP6_, TP7_, TP8_, TH1_, TH2_, TH3_, TH4_, TH5_, TH6_,
      TH7_,      TH8_, TV1_, TV2_, TV3_, TV4_, TV5_, TV6_, TV7_, TV8_, CELL};

  // The corners of a shape; empty for shape 0 and for numbers past the table.
  static Corners corners(std::uint32_t shape) noexcept {
    return shape < POINTS.size() ? POINTS[shape] : Corners{};
  }

  // The outline in pixels relative to the cell's top-left corner, in table order.
  static std::vector<rt::physics::Vec2> getPhysicShape(std::uint32_t shape, double cellSize);
  // The outline as integer points from their free list, truncated toward zero.
  static std::vector<KP_Point*> getShapePoints(std::uint32_t shape, double cellSize);
  // Traces the closed outline on `graphics` (a move, a line to each further corner and back to
  // the first), then ends the fill the caller began. A shape without corners only ends the fill.
  static void drawTile(rt::Graphics& graphics, double cellSize, std::uint32_t shape);
};
