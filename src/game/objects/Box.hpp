/*
 * Declares the crate, a square body whose side and friction are fixed here and which makes its own
 * picture and shape.
 */
#pragma once
#include "kovra/platform/objects/KP_PhysicObject.hpp"

// A loose crate the hero pushes and explosions hurl.
class Box : public KP_PhysicObject {
  KOVRA_CLASS("objects::Box", KP_PhysicObject)
 public:
  static constexpr double SIZE = 52;
  static constexpr double FRICTION = 0.05;

  Box();
  void createPhysic(rt::physics::Body& groundBody) override;
  // Null while no body is held, as before createPhysic.
  rt::physics::Body* body() const { return bodies().empty() ? nullptr : bodies().front().get(); }
  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;
};
