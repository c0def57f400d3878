#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/geom/Point.hpp"

// The corners of every tile shape in the vertex order of a textured quad: top-left, top-right,
// bottom-left, bottom-right. A four-corner shape lists its outline with the third and fourth
// corners swapped; a triangle lists its outline unchanged (the quad repeats its last corner).
class KP_TileTexturePoints {
 private:
  using P = rt::Point;
  static constexpr P RC1_[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  static constexpr P RV1_[] = {{0, 0}, {0.5, 0}, {0, 1}, {0.5, 1}};
  static constexpr P RV2_[] = {{0.5, 0}, {1, 0}, {0.5, 1}, {1, 1}};
  static constexpr P RH1_[] = {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}};
  static constexpr P RH2_[] = {{0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
  static constexpr P TR1_[] = {{0, 1}, {1, 0}, {1, 1}};
  static constexpr P TR2_[] = {{0, 0}, {1, 1}, {0, 1}};
  static constexpr P TR3_[] = {{0, 0}, {1, 0}, {1, 1}};
  static constexpr P TR4_[] = {{0, 0}, {1, 0}, {0, 1}};
  static constexpr P TP1_[] = {{0, 0.5}, {1, 0}, {0, 1}, {1, 1}};
  static constexpr P TP2_[] = {{0, 0}, {1, 0.5}, {0, 1}, {1, 1}};
  static constexpr P TP3_[] = {{0, 0}, {1, 0}, {0, 0.5}, {1, 1}};
  static constexpr P TP4_[] = {{0, 0}, {1, 0}, {0, 1}, {1, 0.5}};
  static constexpr P TP5_[] = {{0.5, 0}, {1, 0}, {0, 1}, {1, 1}};
  static constexpr P TP6_[] = {{0, 0}, {0.5, 0}, {0, 1}, {1, 1}};
  static constexpr P TP7_[] = {{0, 0}, {1, 0}, {0.5, 1}, {1, 1}};
  static constexpr P TP8_[] = {{0, 0}, {1, 0}, {0, 1}, {0.5, 1}};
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
  KP_TileTexturePoints() = delete;

  using Corners = std::span<const rt::Point>;

  // Indexed by shape number, 0 to 33; entry 0 (no shape) is empty.
  static constexpr std::array<Corners, 34> POINTS = {
      Corners{}, RC1_, RV1_, RV2_, RH1_, RH2_, TR1_, TR2_, TR3_, TR4_, TP1_, TP2_,
      TP3_,      TP4_, TP5_, TP6_, TP7_, TP8_, TH1_, TH2_, TH3_, TH4_, TH5_, TH6_,
      TH7_,      TH8_, TV1_, TV2_, TV3_, TV4_, TV5_, TV6_, TV7_, TV8_};

  // The quad corners of a shape scaled by the cell size. ADV_RC (34) is the whole cell and takes
  // RC1's corners; shape 0 and numbers past the tables give none.
  static std::vector<rt::Point> getShapePoints(std::uint32_t shape, double cellSize);
};
