#pragma once
#include <cstdint>
#include <vector>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"

// One page of the level list: a grid of buttons, `cols` to a row, centred on the table's
// origin by updateCenter().
class LevelsTable : public KP_ViewContainer {
  KOVRA_CLASS("game.menus::LevelsTable", KP_ViewContainer)
 public:
  LevelsTable(std::uint32_t cols, std::uint32_t hSpacing, std::uint32_t vSpacing);
  ~LevelsTable() override;

  // Places the button after the ones already there, by its size now.
  void addButton(KP_View* button);
  void updateCenter();
  // 1-based.
  KP_View* getButtonAt(std::uint32_t index) const { return buttons_.at(index - 1); }
  std::uint32_t length() const noexcept { return static_cast<std::uint32_t>(buttons_.size()); }

 private:
  std::uint32_t cols_, hSpacing_, vSpacing_;
  KP_ViewContainer* container_;
  std::vector<KP_View*> buttons_;
};
