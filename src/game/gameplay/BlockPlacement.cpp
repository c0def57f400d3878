#include "game/gameplay/BlockPlacement.hpp"

#include <utility>

#include "game/constants/BlockType.hpp"
#include "game/constants/Layers.hpp"
#include "game/gameplay/Game.hpp"
#include "game/objects/blocks/Block.hpp"
#include "kovra/platform/core/KP_Core.hpp"

namespace {

template <class BlockClass>
KP_GameObject* makeBlock(Game& game, std::uint32_t subType, double x, double y) {
  auto* block = KP_GameObject::make<BlockClass>();
  block->setOptions(x, y, subType);
  block->constructor(game.core()->getLayer(Layers::BLOCKS));
  return block;
}

using Maker = KP_GameObject* (*)(Game&, std::uint32_t, double, double);

// Kinds still to come, each one line here: Timeout (TimeoutBlock), Replacing (ReplacingBlock),
// Moving (MovingBlock), DoubleMoving (DoubleMovingBlock), Mine (MineBlock), Spring
// (SpringBlock), and Bomb (an Explode(x, y, true) on "Dynamic_Front").
const std::pair<std::string_view, Maker> MAKERS[] = {
    {BlockType::BASIC, &makeBlock<Block>},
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
  return false;
}
