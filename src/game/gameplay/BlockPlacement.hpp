#pragma once
#include <cstdint>
#include <string_view>

class Game;

// Which object a press of the cursor places for each kind of block supply, at the top-left
// corner (world pixels) of the cursor's cell. One table serves every kind: a kind with no entry
// places nothing.
class BlockPlacement {
 public:
  BlockPlacement() = delete;
  // Builds the kind's object (its options, constructor(layer), then the core's createObject);
  // false when the kind has no object.
  static bool place(Game& game, std::string_view blockType, std::uint32_t subType, double x, double y);
};
