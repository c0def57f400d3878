/*
 * Turns text rows into tiles in two passes. addTiles first cuts each row into cell entries and
 * each entry into codes, while plan checks every code and records it with its material and cell.
 * Only when that pass ends without a throw does the second one ask the materials to make the
 * tiles, in the planned order. A mistake in the text therefore surfaces as a KP_Error before the
 * room gets a tile.
 */
#include "kovra/platform/map/KP_TileRowReader.hpp"

#include <string_view>

#include "kovra/platform/constatns/KP_MaterialCodes.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

// A checked code waiting for the second pass. It owns a copy of its text, while the material
// pointer is borrowed from the caller's map.
struct PlannedTile {
  KP_SimpleTileMaterial* material;
  std::string code;
  std::uint32_t col;
  std::uint32_t row;
};

// Keeps empty parts, so n separators give n + 1 parts: "a--b" cut at '-' gives "a", "" and "b".
// The callers rely on this to notice doubled, leading or trailing separators. The parts are views
// into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string where(const KP_Room& room, std::uint32_t col, std::uint32_t row) {
  return room.toString() + ", cell (" + rt::numberToText(col) + ", " + rt::numberToText(row) + ")";
}

[[noreturn]] void badCode(const KP_Room& room, std::uint32_t col, std::uint32_t row, std::string_view code,
                          const std::string& problem) {
  throw KP_Error(where(room, col, row) + ": tile code \"" + std::string(code) + "\": " + problem);
}

PlannedTile plan(const KP_Room& room, std::uint32_t col, std::uint32_t row, std::string_view code,
                 const KP_TileRowReader::Materials& materials) {
  // The length check comes first because the lines below read characters 0 to 2; an empty part
  // from a doubled "-" also stops here.
  if (code.size() != 3) badCode(room, col, row, code, "a tile code has 3 characters.");
  const auto material = materials.find(code[0]);
  if (material == materials.end() || !material->second) {
    badCode(room, col, row, code,
            "no tile material has the code \"" + std::string(code.substr(0, 1)) + "\".");
  }
  const auto shape = KP_MaterialCodes::find(code.substr(1, 1));
  if (!shape || *shape >= static_cast<std::int32_t>(KP_TileShapeType::TOTAL_SHAPES)) {
    badCode(
        room, col, row, code,
        "the shape letter \"" + std::string(code.substr(1, 1)) + "\" is not a shape from \"a\" to \"I\".");
  }
  // Only whether the letter is known matters here; its number is dropped and the code is passed on
  // as text.
  if (!KP_MaterialCodes::find(code.substr(2, 1))) {
    badCode(room, col, row, code,
            "the art letter \"" + std::string(code.substr(2, 1)) + "\" is not a letter.");
  }
  return {material->second, std::string(code), col, row};
}

}  // namespace

std::vector<KP_Tile*> KP_TileRowReader::addTiles(KP_Room& room, std::span<const std::string> rows,
                                                 const Materials& materials) {
  if (rows.size() > room.cellRows()) {
    throw KP_Error(room.toString() + ": " + rt::numberToText(static_cast<double>(rows.size())) +
                   " tile rows, but the room has " + rt::numberToText(room.cellRows()) + ".");
  }
  std::vector<PlannedTile> planned;
  for (std::uint32_t row = 0; row < rows.size(); ++row) {
    // An empty row has no cells; within a row every blank separates two entries.
    const std::vector<std::string_view> entries =
        rows[row].empty() ? std::vector<std::string_view>{} : split(rows[row], ' ');
    if (entries.size() > room.cellCols()) {
      throw KP_Error(room.toString() + ", row " + rt::numberToText(row) + ": " +
                     rt::numberToText(static_cast<double>(entries.size())) + " cells, but the room has " +
                     rt::numberToText(room.cellCols()) + ".");
    }
    for (std::uint32_t col = 0; col < entries.size(); ++col) {
      const std::string_view entry = entries[col];
      if (entry == "*") continue;
      if (entry.empty()) {
        throw KP_Error(where(room, col, row) + ": an empty cell entry (\"*\" marks an empty cell).");
      }
      for (std::string_view code : split(entry, '-'))
        planned.push_back(plan(room, col, row, code, materials));
    }
  }

  std::vector<KP_Tile*> made;
  // Reserved so that push_back cannot fail to allocate after a tile was made, which would leave
  // that tile out of the rollback below.
  made.reserve(planned.size());
  try {
    for (const PlannedTile& tile : planned)
      made.push_back(tile.material->createTileByCode(tile.code, &room, tile.col, tile.row));
  } catch (...) {
    // Newest first, through the material, so a material that redraws its neighbours does so.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      (*it)->material->removeTile(*it);
      (*it)->dispose();
    }
    throw;
  }
  return made;
}
