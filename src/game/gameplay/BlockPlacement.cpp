/*
 * Maps the name of a block kind to a function that builds its object, then registers the result
 * with the game's core. The makers share one signature, so place() can treat blocks and bombs
 * alike. An object gets its options and layer first, then its ID, and only then goes to the core.
 */
#include "game/gameplay/BlockPlacement.hpp"

#include <utility>

#include "game/constants/BlockType.hpp"
#include "game/constants/Layers.hpp"
#include "game/gameplay/Game.hpp"
#include "game/objects/Explode.hpp"
#include "game/objects/blocks/Block.hpp"
#include "game/objects/blocks/DoubleMovingBlock.hpp"
#include "game/objects/blocks/MineBlock.hpp"
#include "game/objects/blocks/MovingBlock.hpp"
#include "game/objects/blocks/ReplacingBlock.hpp"
#include "game/objects/blocks/SpringBlock.hpp"
#include "game/objects/blocks/TimeoutBlock.hpp"
#include "kovra/platform/core/KP_Core.hpp"

namespace {

// Serves each class that offers setOptions(x, y, subType) and constructor(layer); the options go
// in before the constructor() call.
template <class BlockClass>
KP_GameObject* makeBlock(Game& game, std::uint32_t subType, double x, double y) {
  auto* block = KP_GameObject::make<BlockClass>();
  block->setOptions(x, y, subType);
  block->constructor(game.core()->getLayer(Layers::BLOCKS));
  return block;
}

// A bomb has no subtype, so that argument stays unnamed; its position is passed at creation and it
// goes to the front layer, not the block layer.
KP_GameObject* makeBomb(Game& game, std::uint32_t, double x, double y) {
  auto* bomb = KP_GameObject::make<Explode>(x, y, true);
  bomb->constructor(game.core()->getLayer(Layers::DYNAMIC_FRONT));
  return bomb;
}

using Maker = KP_GameObject* (*)(Game&, std::uint32_t, double, double);

// Spikes, Fan, Box and Stone have no row, so they place nothing. A new kind needs a row here, with
// a maker of the same signature.
const std::pair<std::string_view, Maker> MAKERS[] = {
    {BlockType::BASIC, &makeBlock<Block>},
    {BlockType::TIMEOUT, &makeBlock<TimeoutBlock>},
    {BlockType::REPLACING, &makeBlock<ReplacingBlock>},
    {BlockType::MOVING, &makeBlock<MovingBlock>},
    {BlockType::DOUBLE_MOVING, &makeBlock<DoubleMovingBlock>},
    {BlockType::MINE, &makeBlock<MineBlock>},
    {BlockType::SPRING, &makeBlock<SpringBlock>},
    {BlockType::BOMB, &makeBomb},
};

}  // namespace

bool BlockPlacement::place(Game& game, std::string_view blockType, std::uint32_t subType, double x,
                           double y) {
  for (const auto& [type, make] : MAKERS) {
    if (type != blockType) continue;
    KP_GameObject* block = make(game, subType, x, y);
    block->generateID();
    game.core()->createObject(block);
    return true;
  }
  // Reached before anything has been built, so an unknown kind leaves the game unchanged.
  return false;
}
