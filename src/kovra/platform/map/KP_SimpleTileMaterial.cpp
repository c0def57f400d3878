/*
 * Makes, changes, encodes and removes the tiles of one material, and keeps the art entries that
 * its tiles look up by shape and art index. Creation runs through one path: the arguments are
 * checked, a pooled tile is filled and placed, linked into its room's cell, given a view and
 * drawn, and a failure after linking takes the tile out again. Decoding a tile code ends in that
 * same path, and so does an update that changes the material. Map options must be set before the
 * first tile is made.
 */
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"

#include "kovra/platform/constatns/KP_MaterialCodes.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/views/KP_BmdSimpleTileView.hpp"
#include "kovra/platform/map/views/KP_GpuSimpleTileView.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

// Accepts a null room, so the error for a missing room can still name the cell.
std::string cellText(const KP_Room* room, std::uint32_t col, std::uint32_t row) {
  return (room ? room->toString() : std::string("no room")) + ", cell (" + rt::numberToText(col) + ", " +
         rt::numberToText(row) + ")";
}

// Out of line, so making a tile by its code does not carry the message's frame.
[[noreturn]] [[gnu::noinline]] void throwShapeLetterPastTables(std::string_view tileCode,
                                                               std::string_view shapeLetter,
                                                               const KP_Room* room, std::uint32_t col,
                                                               std::uint32_t row) {
  throw KP_Error("Tile code \"" + std::string(tileCode) + "\" in " + cellText(room, col, row) +
                 ": the shape letter \"" + std::string(shapeLetter) + "\" is past the last shape \"" +
                 std::string(*KP_MaterialCodes::getCode(KP_TileShapeType::TOTAL_SHAPES - 1)) + "\".");
}

}  // namespace

KP_SimpleTileMaterial::KP_SimpleTileMaterial(std::string materialName, std::string materialCode, bool physics)
    : name(std::move(materialName)), enablePhysic(physics), code(std::move(materialCode)) {}

// The shape indexes the fixed shapes array, so storeSlot, which does not test its index, relies on
// its caller having passed this check.
void KP_SimpleTileMaterial::checkShape(std::uint32_t shapeIndex) const {
  if (shapeIndex >= KP_TileShapeType::TOTAL_SHAPES) {
    throw KP_Error("Tile material \"" + name + "\": shape " + rt::numberToText(shapeIndex) +
                   " is past the last shape " + rt::numberToText(KP_TileShapeType::TOTAL_SHAPES - 1) + ".");
  }
}

// Runs before a tile is taken from the pool or a cell is touched, so a refusal here leaves the
// room as it was. createTile dereferences mapOptions on the strength of this check.
void KP_SimpleTileMaterial::checkCanCreate(const KP_Room* room, std::uint32_t col, std::uint32_t row,
                                           std::uint32_t shapeIndex) const {
  checkShape(shapeIndex);
  if (!mapOptions) {
    throw KP_Error("Tile material \"" + name + "\" has no map options: register it before it makes tiles.");
  }
  // A room has no grid before initTiles, so the empty test comes ahead of the cell lookup.
  if (!room || room->tiles.empty() || !room->existTile(col, row)) {
    throw KP_Error("Tile material \"" + name + "\": " + cellText(room, col, row) +
                   " is not a cell of the room.");
  }
}

KP_Tile* KP_SimpleTileMaterial::createTile(KP_Room* room, std::uint32_t col, std::uint32_t row,
                                           std::uint32_t shapeIndex, std::uint32_t tileIndex) {
  checkCanCreate(room, col, row, shapeIndex);
  KP_Tile* tile = KP_Tile::create(this, room, shapeIndex, tileIndex);
  // Needs the room that create stored, because the world position adds the room's own grid offset.
  tile->setPosition(col, row, *mapOptions);
  room->addTile(col, row, tile);
  try {
    createTileView(tile);
    // Only the node of the active back end counts. An override of createTileView may set just that
    // node, and the view interface is then found by the cast below.
    rt::Object* node =
        KP_View::gpuMode ? static_cast<rt::Object*>(tile->gpuView) : static_cast<rt::Object*>(tile->bmdView);
    // A material that names the view itself saves the cross-cast.
    if (!node) {
      // Drops a view that came without a node for the active back end, so the test below throws
      // instead of drawing it.
      tile->view = nullptr;
    } else if (!tile->view) {
      tile->view = dynamic_cast<KP_ITileView*>(node);
    }
    if (!tile->view) {
      throw KP_Error("Tile material \"" + name + "\" gave " + cellText(room, col, row) +
                     " no tile view of the active back end.");
    }
    tile->update();
  } catch (...) {
    // The tile is already linked, so it must leave the cell before it goes back to the pool.
    tile->remove();
    throw;
  }
  return tile;
}

// Does nothing for a null tile or one without a room. The tile does not return to the pool here,
// so the caller must link it again or dispose it.
void KP_SimpleTileMaterial::removeTile(KP_Tile* tile) {
  if (tile && tile->room) tile->room->removeTile(tile->col, tile->row, tile);
}

// Callers must go on with the returned pointer: after a change of material the tile passed in is
// back in the free list.
KP_Tile* KP_SimpleTileMaterial::updateTile(KP_Tile* tile, std::uint32_t shapeIndex, std::uint32_t tileIndex) {
  if (!tile) throw KP_Error("Tile material \"" + name + "\": no tile to update.");
  checkShape(shapeIndex);
  if (tile->material != this) {
    // Tested while the old tile is still linked, so a bad shape or cell changes nothing.
    checkCanCreate(tile->room, tile->col, tile->row, shapeIndex);
    KP_Room* room = tile->room;
    removeTile(tile);
    KP_Tile* replacement = nullptr;
    try {
      // The old tile is disposed only after this succeeds. Until then it still supplies the cell
      // and can be put back, and the pool cannot hand it out as its own replacement.
      replacement = createTile(room, tile->col, tile->row, shapeIndex, tileIndex);
    } catch (...) {
      // The old tile returns as the head of the list, even if it stood further down before.
      room->addTile(tile->col, tile->row, tile);
      throw;
    }
    tile->dispose();
    tile = replacement;
  }
  tile->material = this;
  tile->shapeIndex = shapeIndex;
  tile->tileIndex = tileIndex;
  tile->update();
  return tile;
}

KP_Tile* KP_SimpleTileMaterial::createTileByCode(std::string_view tileCode, KP_Room* room, std::uint32_t col,
                                                 std::uint32_t row) {
  // A code shorter than three characters gives empty letters instead of reading past its end; "A"
  // alone has neither a shape nor an art letter.
  const std::string_view shapeLetter = tileCode.size() > 1 ? tileCode.substr(1, 1) : std::string_view{};
  const std::string_view artLetter = tileCode.size() > 2 ? tileCode.substr(2, 1) : std::string_view{};
  const std::int32_t shape = KP_MaterialCodes::getIndex(shapeLetter);
  // The comparison is signed, so a negative index passes it; the cast then turns -1 into
  // 4294967295, which checkShape in createTile refuses.
  if (shape >= static_cast<std::int32_t>(KP_TileShapeType::TOTAL_SHAPES))
    throwShapeLetterPastTables(tileCode, shapeLetter, room, col, row);
  return createTile(room, col, row, static_cast<std::uint32_t>(shape),
                    static_cast<std::uint32_t>(KP_MaterialCodes::getIndex(artLetter)));
}

std::string KP_SimpleTileMaterial::getTileCode(const KP_Tile* tile) const {
  if (!tile || !tile->material) throw KP_Error("Tile material \"" + name + "\": no tile to encode.");
  // Both indexes need a letter, and the prefix is the code of the tile's own material, which may
  // differ from this one.
  const auto shapeLetter = KP_MaterialCodes::getCode(static_cast<std::int32_t>(tile->shapeIndex));
  const auto artLetter = KP_MaterialCodes::getCode(static_cast<std::int32_t>(tile->tileIndex));
  if (!shapeLetter || !artLetter) {
    throw KP_Error(tile->toString() +
                   " cannot be written as a tile code: its shape and art index must be 0 to 51.");
  }
  return tile->material->code + std::string(*shapeLetter) + std::string(*artLetter);
}

std::string KP_SimpleTileMaterial::artName(const KP_ArtRef& art) {
  if (const auto* cls = std::get_if<const rt::ClassInfo*>(&art)) return std::string((*cls)->qualifiedName());
  return std::get<std::string>(art);
}

void KP_SimpleTileMaterial::storeSlot(std::uint32_t shapeIndex, std::vector<KP_TileArt> slot,
                                      bool autoRandomize) {
  // Flags are keyed by the shape number as text, so shape 3 is stored under "3".
  randomizeFlags[rt::numberToText(shapeIndex)] = autoRandomize;
  if (slot.empty()) slot.emplace_back();
  shapes[shapeIndex] = std::move(slot);
}

void KP_SimpleTileMaterial::addTiles(std::uint32_t shapeIndex, const std::vector<KP_TileArtSource>& arts,
                                     bool autoRandomize) {
  checkShape(shapeIndex);
  // Filled apart from the stored slot, so a list of parts that throws midway leaves the old art in
  // place.
  std::vector<KP_TileArt> slot;
  for (const KP_TileArtSource& art : arts) {
    if (const auto* cls = std::get_if<const rt::ClassInfo*>(&art)) {
      if (*cls) {
        slot.emplace_back(std::string((*cls)->qualifiedName()));
      } else {
        // The empty entry holds its place: for a class, a null and a name, the name keeps art
        // index 2 and index 1 shows nothing.
        slot.emplace_back();
      }
    } else if (const auto* named = std::get_if<std::string>(&art)) {
      slot.emplace_back(*named);
    } else {
      throw KP_Error("Tile material \"" + name + "\" shows one picture per tile: shape " +
                     rt::numberToText(shapeIndex) + " was given a list of art parts.");
    }
  }
  storeSlot(shapeIndex, std::move(slot), autoRandomize);
}

// Null covers a shape without a slot, an index past the end and an entry without picture alike;
// the pointer is good until the slot is replaced.
const KP_TileArt* KP_SimpleTileMaterial::artOf(std::uint32_t shapeIndex, std::uint32_t tileIndex) const {
  if (shapeIndex >= shapes.size() || !shapes[shapeIndex]) return nullptr;
  const std::vector<KP_TileArt>& slot = *shapes[shapeIndex];
  if (tileIndex >= slot.size() || std::holds_alternative<std::monostate>(slot[tileIndex])) return nullptr;
  return &slot[tileIndex];
}

// Sets the back end's node and the view together, which spares createTile the cast.
void KP_SimpleTileMaterial::createTileView(KP_Tile* tile) {
  if (KP_View::gpuMode) {
    KP_GpuSimpleTileView* view = KP_GpuSimpleTileView::create();
    tile->gpuView = view;
    tile->view = view;
  } else {
    KP_BmdSimpleTileView* view = KP_BmdSimpleTileView::create();
    tile->bmdView = view;
    tile->view = view;
  }
}
