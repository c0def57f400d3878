#pragma once
#include <cstdint>
#include <memory>

#include "kovra/platform/objects/KP_PhysicObject.hpp"

class KP_KovraClip;
class KP_SpriteView;
namespace rt::physics {
class Material;
}

// The plain block the player places: one cell of ground at the top-left corner of its cell.
class Block : public KP_PhysicObject {
  KOVRA_CLASS("objects.blocks::Block", KP_PhysicObject)
 public:
  static constexpr double SIZE = 52;
  static constexpr double FRICTION = 7;

  bool isDetonated = false;
  std::uint32_t subType = 0;

  Block();
  // Position (world pixels, the cell's top-left corner) and subtype; before constructor(layer).
  void setOptions(double x, double y, std::uint32_t subType);
  void createPhysic(rt::physics::Body& groundBody) override;
  rt::physics::Body* body() const noexcept { return body_; }
  // Disposes the crumbling animation, then ends as a physics object.
  void destructor() override;
  // Crumbles: the picture goes at the animation's frame 4, the body at frame 5 (until then the
  // block still carries what rests on it), the object at its last frame.
  void disperse();
  KP_KovraClip* effect() const noexcept { return effect_; }
  KP_SpriteView* picture() const noexcept { return block; }

 protected:
  explicit Block(const rt::ClassInfo& built);
  void createView() override;
  // Removes and disposes the picture and whatever a kind draws over it.
  virtual void removeBaseSprite();
  // The plain block's body, for the kinds that keep it.
  rt::physics::Body& makeBlockBody();

  rt::physics::Body* body_ = nullptr;
  KP_KovraClip* effect_ = nullptr;
  KP_SpriteView* block = nullptr;
  std::shared_ptr<rt::physics::Material> material;
};
