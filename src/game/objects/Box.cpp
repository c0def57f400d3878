/*
 * Builds the crate's picture and its physics body: a dynamic wooden square with no bounce and
 * little friction, marked so that contact code can tell it from other bodies.
 */
#include "game/objects/Box.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/constants/SortingPriority.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Shape.hpp"

Box::Box() : KP_PhysicObject(staticClassInfo()) { sortingPriority = SortingPriority::GEAR_BACK; }

const rt::ClassInfo* Box::getEditorPreview() const { return &ArtClasses::byName("BoxSprite"); }

void Box::createView() { createSpriteView(ArtClasses::byName("BoxSprite"), true); }

void Box::createPhysic(rt::physics::Body&) {
  auto made =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, rt::physics::Vec2{x(), y()});
  made->addShape(rt::physics::Shape::box(SIZE, SIZE));
  auto material = rt::physics::Material::make(rt::physics::MaterialPreset::wood);
  // These replace the wood preset's own values, so they must follow make().
  material->setElasticity(0);
  material->setStaticFriction(FRICTION);
  material->setDynamicFriction(FRICTION);
  made->setMaterial(material);
  made->record().isBox = true;
  made->addCallbackType(CallbackTypes::BOX());
  // The move leaves `made` null, so shape, material, flag and callback type are all set before
  // this.
  addBody(std::move(made), this);
}
