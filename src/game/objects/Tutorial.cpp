/*
 * Draws a marked cell with a hand over it and slides the hand back and forth along a diagonal, one
 * small step per update.
 */
#include "game/objects/Tutorial.hpp"

#include "game/assets/ArtClasses.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "runtime/lang/Numbers.hpp"

Tutorial::Tutorial() : KP_GameObject(staticClassInfo()) { enableUpdate = true; }

const rt::ClassInfo* Tutorial::getEditorPreview() const { return &ArtClasses::byName("TutorialPreview"); }

void Tutorial::createView() {
  createSpriteView(ArtClasses::byName("TutorialCell"));
  hand_ = createSpriteView(ArtClasses::byName("TutorialHand"), true, 60, 60);
}

void Tutorial::update() {
  // Only x is tested; y takes the same step, so the hand stays on its diagonal. The way from 60
  // back to 50 takes 10 / 0.25 = 40 updates.
  if (reverse_ && hand_->x() <= MIN_POS) {
    reverse_ = false;
  } else if (!reverse_ && hand_->x() >= MAX_POS) {
    reverse_ = true;
  }
  const double step = reverse_ ? -SPEED : SPEED;
  hand_->setX(hand_->x() + step);
  hand_->setY(hand_->y() + step);
}

const rt::PropertyTable* Tutorial::propertyTable() const noexcept {
  using T = Tutorial;
  static const rt::PropertyTable table(
      &KP_GameObject::gameObjectProperties(),
      {rt::property<T>(
          "index", rt::PropertyKind::Number, [](const T& o) { return double(o.index); },
          [](T& o, double v) { o.index = rt::toInt32(v); })});
  return &table;
}
