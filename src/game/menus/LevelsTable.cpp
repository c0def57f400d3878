/*
 * Fills a grid row by row inside an inner container, which updateCenter() then shifts so that the
 * grid's middle lies on the table's origin. Buttons are only pointed at, so their owner must keep
 * them alive while the table uses them.
 */
#include "game/menus/LevelsTable.hpp"

#include <cmath>

#include "game/menus/MenuViews.hpp"

LevelsTable::LevelsTable(std::uint32_t cols, std::uint32_t hSpacing, std::uint32_t vSpacing)
    : KP_ViewContainer(staticClassInfo()), cols_(cols), hSpacing_(hSpacing), vSpacing_(vSpacing) {
  container_ = createViewContainer();
}

LevelsTable::~LevelsTable() { menuviews::releaseViews(*this); }

void LevelsTable::addButton(KP_View* button) {
  // The index is the count before adding. With 5 columns, the eighth button has index 7 and lands
  // in column 2, row 1, both from 0. cols_ must not be 0.
  const auto i = static_cast<std::uint32_t>(buttons_.size());
  button->setX((i % cols_) * (button->width() + hSpacing_));
  button->setY(std::floor(i / cols_) * (button->height() + vSpacing_));
  container_->addView(button);
  buttons_.push_back(button);
}

void LevelsTable::updateCenter() {
  // Measured in the container's own space, so its present offset does not count and a repeated
  // call gives the same result. Bounds from -40 with width 400 give x = -160.
  const rt::Rectangle bounds = container_->getBounds(container_);
  container_->setX(-(bounds.x + bounds.width / 2));
  container_->setY(-(bounds.y + bounds.height / 2));
}
