#pragma once
#include "kovra/platform/objects/KP_PhysicObject.hpp"

class KP_SpriteView;

// The door that ends a level: a sensor the hero walks into, and the door's swing.
class Exit : public KP_PhysicObject {
  KOVRA_CLASS("objects::Exit", KP_PhysicObject)
 public:
  static constexpr double RADIUS = 10;

  KP_SpriteView* door = nullptr;

  Exit();
  void createPhysic(rt::physics::Body& groundBody) override;
  // Leaves the physics space (the level is completed once) and swings the door.
  void playAnimation();
  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;
};
