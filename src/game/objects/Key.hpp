#pragma once
#include "game/objects/ColoredObject.hpp"
#include "game/objects/ICollectable.hpp"

class KP_ClipView;

// A key: collecting it opens every door of its colour.
class Key : public ColoredObject, public ICollectable {
  KOVRA_CLASS("objects::Key", ColoredObject)
 public:
  static constexpr double RADIUS = 12;
  static constexpr double TWEEN_TIME = 30;
  static constexpr double ROTATION_SPEED = 2.5;

  Key();
  void createPhysic(rt::physics::Body& groundBody) override;
  void update() override;
  // Leaves the physics space, rises, fades and ends; the doors of its colour open at once.
  void collect() override;
  bool collected() const noexcept { return collected_; }
  KP_ClipView* key() const noexcept { return key_; }
  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;
  void updateColor(std::int32_t colorIndex) override;

 private:
  KP_ClipView* key_ = nullptr;
  bool collected_ = false;
};
