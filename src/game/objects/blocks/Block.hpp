#pragma once
#include <cstdint>
#include <memory>

#include "kovra/platform/objects/KP_PhysicObject.hpp"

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
  void destructor() override;

 protected:
  explicit Block(const rt::ClassInfo& built);
  void createView() override;

  rt::physics::Body* body_ = nullptr;
  KP_SpriteView* block = nullptr;
  std::shared_ptr<rt::physics::Material> material;
};
