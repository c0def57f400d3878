#pragma once
#include "game/menus/GameButton.hpp"

// The paging arrow of the level list: the arrow art as back and top, frame 1 enabled and
// frame 2 disabled, no colour and no size. A disabled arrow ignores touches.
class ArrowButton : public GameButton {
  KOVRA_CLASS("game.menus::ArrowButton", GameButton)
 public:
  ArrowButton();

  void setEnabled(bool value) override;
};
