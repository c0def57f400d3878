/*
 * Builds the plain block from one picture and one square body, and takes them down again in
 * stages. disperse() starts the crumbling clip, whose frame actions drop the picture, then the
 * body, then the object itself. Derived kinds reuse makeBlockBody() and extend removeBaseSprite()
 * with what they draw on top.
 */
#include "game/objects/blocks/Block.hpp"

#include "game/assets/Animations.hpp"
#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Shape.hpp"

Block::Block() : Block(staticClassInfo()) {}
Block::Block(const rt::ClassInfo& built) : KP_PhysicObject(built) {}

void Block::setOptions(double x, double y, std::uint32_t value) {
  setX(x);
  setY(y);
  subType = value;
}

void Block::createView() { block = createSpriteView(ArtClasses::byName("BlockSprite")); }

void Block::createPhysic(rt::physics::Body&) { makeBlockBody(); }

rt::physics::Body& Block::makeBlockBody() {
  auto made =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, rt::physics::Vec2{x(), y()});
  // Dynamic with movement switched off, rather than static: the moving kinds build on this same
  // body and drive it by setting its velocity.
  made->setMovable(false);
  made->setRotatable(false);
  made->setContinuousCollision(true);
  // Centred at (26, 26), the square spans 0 to 52 on both axes, so the body's origin is the cell's
  // top-left corner.
  made->addShape(rt::physics::Shape::box(SIZE, SIZE, {SIZE / 2, SIZE / 2}));
  material = rt::physics::Material::make();
  material->setStaticFriction(FRICTION);
  material->setDynamicFriction(FRICTION);
  material->setElasticity(0);
  made->setMaterial(material);
  made->record().isGround = true;
  made->addCallbackType(CallbackTypes::GROUND());
  body_ = &addBody(std::move(made), this);
  return *body_;
}

void Block::removeBaseSprite() {
  if (!block) return;
  block->removeFromParent(true);
  block = nullptr;
}

void Block::disperse() {
  // The clip doubles as the mark that crumbling has begun; a second call would register the frame
  // actions again.
  if (effect_) return;
  effect_ = createKovraClip(Animations::BLOCK_DISPERSE);
  effect_->addFrameAction(4, [this] { removeBaseSprite(); });
  effect_->addFrameAction(5, [this] {
    removeAllBodies();
    // Cleared with the removal because the moving kinds test this pointer before they set a
    // velocity.
    body_ = nullptr;
  });
  effect_->addFrameAction(effect_->totalFrames(), [this] { destructor(); });
  KP_SoundPlayer::classPlay("SndCrumble");
  isDetonated = true;
}

void Block::destructor() {
  if (destroyed()) return;
  if (effect_) {
    effect_->removeFromParent(true);
    effect_ = nullptr;
  }
  KP_PhysicObject::destructor();
  body_ = nullptr;
}
