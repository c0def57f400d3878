/*
 * Makes and owns a menu screen's buttons and keeps the listeners that run their actions.
 */
#include "game/menus/ScreenBase.hpp"

#include "game/menus/MenuViews.hpp"

ScreenBase::~ScreenBase() {
  for (auto& handle : listeners) handle.remove();
  // buttons_ is destroyed after this body, so the buttons are still alive while they are taken out
  // of the screen.
  menuviews::releaseViews(*this);
}

GameButton* ScreenBase::createButton(std::string_view size, std::string_view iconArt, double x, double y,
                                     std::uint32_t color) {
  auto& button = buttons_.emplace_back(std::make_unique<GameButton>(iconArt, size, color));
  button->setX(x);
  button->setY(y);
  addView(button.get());
  return button.get();
}

void ScreenBase::onTriggered(KP_View& button, std::function<void()> action) {
  listeners.push_back(menuviews::onTrigger(button, std::move(action)));
}
