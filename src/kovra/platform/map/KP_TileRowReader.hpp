#pragma once
#include <map>
#include <span>
#include <string>
#include <vector>

class KP_Room;
class KP_SimpleTileMaterial;
class KP_Tile;

// Fills a room from the tile rows of a level file, top row first. A row lists its cells
// separated by single blanks: "*" for an empty cell, else one tile code or several joined by
// "-" (the last one heads the cell). Every code is checked before the first tile is made, and
// a tile that fails to be made takes the tiles made before it away again: the room gets all
// of the rows or nothing.
class KP_TileRowReader {
 public:
  using Materials = std::map<char, KP_SimpleTileMaterial*>;  // by material code

  KP_TileRowReader() = delete;

  // The tiles made, in the order they were made. Throws KP_Error naming the room, the cell and
  // the code for a code of another length than 3, a material code not in `materials`, a shape
  // letter past the shape tables, an art letter outside the alphabet, an empty entry or part,
  // and a row or a room with more cells than the room has.
  static std::vector<KP_Tile*> addTiles(KP_Room& room, std::span<const std::string> rows,
                                        const Materials& materials);
};
