/*
 * Resets a tile's look and maps its kind numbers to art classes, with null meaning that nothing is
 * drawn for that layer.
 */
#include "game/materials/TileData.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/materials/GrassType.hpp"
#include "game/materials/GroundType.hpp"

void TileData::clear() {
  // Zero is E in both GroundType and GrassType, so a cleared tile shows neither edges nor grass.
  quadRU = quadRD = quadLU = quadLD = 0;
  grass = 0;
  lockGrass = false;
  stones = false;
}

const rt::ClassInfo* TileData::getGroundClass(std::int32_t index) {
  switch (index) {
    case GroundType::F:
      return &ArtClasses::byName("Ground_F");
    case GroundType::H:
      return &ArtClasses::byName("Ground_H");
    case GroundType::V:
      return &ArtClasses::byName("Ground_V");
    case GroundType::A:
      return &ArtClasses::byName("Ground_A");
    default:
      return nullptr;
  }
}

const rt::ClassInfo* TileData::getGrassClass(std::int32_t index, std::uint32_t col) {
  static constexpr const char* MIDDLE[] = {"Grass_C_1", "Grass_C_2", "Grass_C_3"};
  switch (index) {
    case GrassType::F:
      return &ArtClasses::byName("Grass_F");
    case GrassType::C:
      // Column 7 gives 7 % 3 = 1, so Grass_C_2; the same column gives the same piece on every
      // redraw.
      return &ArtClasses::byName(MIDDLE[col % 3]);
    case GrassType::L:
      return &ArtClasses::byName("Grass_L");
    case GrassType::R:
      return &ArtClasses::byName("Grass_R");
    default:
      return nullptr;
  }
}
