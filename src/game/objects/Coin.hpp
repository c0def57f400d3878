#pragma once
#include "game/objects/ICollectable.hpp"
#include "kovra/platform/objects/KP_PhysicObject.hpp"

// A coin: the level counts the ones taken for its stars.
class Coin : public KP_PhysicObject, public ICollectable {
  KOVRA_CLASS("objects::Coin", KP_PhysicObject)
 public:
  static constexpr double RADIUS = 12;
  static constexpr double TWEEN_TIME = 30;

  Coin();
  void createPhysic(rt::physics::Body& groundBody) override;
  // Leaves the physics space at once (it counts once), rises, fades and ends.
  void collect() override;
  bool collected() const noexcept { return collected_; }
  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;

 private:
  bool collected_ = false;
};
