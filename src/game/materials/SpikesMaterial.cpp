/*
 * Registers one piece of art for each of four half-cell shapes and refuses any other request. Both
 * createTile() and updateTile() run the check before the base class acts, so a refused request
 * leaves the room as it was. The registered art itself is the list of what is allowed.
 */
#include "game/materials/SpikesMaterial.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/lang/Numbers.hpp"

SpikesMaterial::SpikesMaterial() : KP_SimpleTileMaterial("Spikes", "D", true) {
  addTiles(KP_TileShapeType::RV1, {&ArtClasses::byName("Spikes_L")}, false);
  addTiles(KP_TileShapeType::RV2, {&ArtClasses::byName("Spikes_R")}, false);
  addTiles(KP_TileShapeType::RH1, {&ArtClasses::byName("Spikes_U")}, false);
  addTiles(KP_TileShapeType::RH2, {&ArtClasses::byName("Spikes_D")}, false);
  physicCbType = CallbackTypes::SPIKES();
  isFluid = true;
}

void SpikesMaterial::checkSpikeShape(const KP_Room* room, std::uint32_t col, std::uint32_t row,
                                     std::uint32_t shapeIndex, std::uint32_t tileIndex) const {
  // The test asks for art registered in the constructor, so a shape added there is accepted here
  // without further change, though the message below names the shapes by hand.
  if (artOf(shapeIndex, tileIndex)) return;
  // An unknown shape index has no name; the message then gives only the number.
  const auto shapeName = KP_TileShapeType::getName(shapeIndex);
  throw KP_Error("Tile material \"" + name + "\": " + (room ? room->toString() : std::string("no room")) +
                 ", cell (" + rt::numberToText(col) + ", " + rt::numberToText(row) +
                 ") asks for spikes of shape " + rt::numberToText(shapeIndex) +
                 (shapeName ? " (" + std::string(*shapeName) + ")" : std::string()) + " with art index " +
                 rt::numberToText(tileIndex) +
                 "; spikes come only as RV1, RV2, RH1 and RH2 with art index 0.");
}

KP_Tile* SpikesMaterial::createTile(KP_Room* room, std::uint32_t col, std::uint32_t row,
                                    std::uint32_t shapeIndex, std::uint32_t tileIndex) {
  checkSpikeShape(room, col, row, shapeIndex, tileIndex);
  return KP_SimpleTileMaterial::createTile(room, col, row, shapeIndex, tileIndex);
}

KP_Tile* SpikesMaterial::updateTile(KP_Tile* tile, std::uint32_t shapeIndex, std::uint32_t tileIndex) {
  // With no tile there is no cell to report, so null goes straight to the base class.
  if (tile) checkSpikeShape(tile->room, tile->col, tile->row, shapeIndex, tileIndex);
  return KP_SimpleTileMaterial::updateTile(tile, shapeIndex, tileIndex);
}
