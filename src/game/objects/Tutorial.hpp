#pragma once
#include <cstdint>

#include "kovra/platform/objects/KP_GameObject.hpp"

class KP_SpriteView;

// A hint on a cell where the player should place a block: a hand swinging toward it.
class Tutorial : public KP_GameObject {
  KOVRA_CLASS("objects::Tutorial", KP_GameObject)
 public:
  static constexpr double SPEED = 0.25;
  static constexpr double MAX_POS = 60;
  static constexpr double MIN_POS = 50;

  std::int32_t index = 0;

  Tutorial();
  void update() override;
  KP_SpriteView* hand() const noexcept { return hand_; }

  const rt::PropertyTable* propertyTable() const noexcept override;
  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;

 private:
  KP_SpriteView* hand_ = nullptr;
  bool reverse_ = false;
};
