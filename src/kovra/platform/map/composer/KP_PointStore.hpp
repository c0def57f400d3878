#pragma once
#include <cstddef>
#include <vector>

#include "kovra/platform/map/composer/KP_Point.hpp"

namespace kovra::composer {

// The ring points of one composer pass, side by side in blocks that never move: a pass makes
// them one after another and drops them all at its end, so they need no pool. The blocks stay
// for the next pass.
class KP_PointStore {
 public:
  KP_PointStore() { blocks_.emplace_back().reserve(kBlock); }

  KP_Point* make(double x, double y) {
    if (inBlock_ == kBlock) nextBlock();
    ++inBlock_;
    return &blocks_[block_].emplace_back(x, y);
  }
  // Every point made goes; the blocks are kept.
  void clear() noexcept {
    for (std::size_t i = 0; i <= block_; ++i) blocks_[i].clear();
    block_ = 0;
    inBlock_ = 0;
  }
  // The points made since the last clear.
  std::size_t size() const noexcept { return block_ * kBlock + inBlock_; }

 private:
  static constexpr std::size_t kBlock = 256;

  void nextBlock() {
    if (++block_ == blocks_.size()) blocks_.emplace_back().reserve(kBlock);
    inBlock_ = 0;
  }

  // Each reserved to kBlock and never filled past it, so a point keeps its place while the
  // outer list grows.
  std::vector<std::vector<KP_Point>> blocks_;
  std::size_t block_ = 0;    // the block being filled
  std::size_t inBlock_ = 0;  // the points in it
};

}  // namespace kovra::composer
