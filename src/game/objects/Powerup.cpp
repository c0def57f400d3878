/*
 * Holds a block kind, subtype and amount, and keeps the icon, counter text and counter frame in
 * step with them through the setters. When isPowerup is set it also gets a sensor body, which
 * collect removes before animating the pick-up. reset then stops that animation and puts the view
 * back to a plain position and scale. The property tables expose the same values by name and write
 * through the setters where one exists.
 */
#include "game/objects/Powerup.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/constants/BlockType.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/views/BitmapText.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/Shape.hpp"

Powerup::Powerup() : KP_PhysicObject(staticClassInfo()) { enableTweener = true; }

Powerup::~Powerup() {
  // The container holds number_ by raw pointer while this object owns it. It is detached here
  // because members are freed before the base class cleans up its views.
  if (number_) number_->removeFromParent();
}

const rt::ClassInfo* Powerup::getEditorPreview() const { return &ArtClasses::byName("PowerupPreview"); }

void Powerup::createView() {
  button_ = createClipView(ArtClasses::byName("PowerupButton"));
  button_->gotoAndStop(1);
  icon_ = createClipView(ArtClasses::byName("PowerupIcon"));
  icon_->gotoAndStop(1);
  container_ = createViewContainer(25, -25);
  circle_ = container_->createClipView(ArtClasses::byName("PowerupCounter"));
  circle_->gotoAndStop(1);
  number_ = std::make_unique<BitmapText>("0", BitmapText::WHITE_SMALL, 1);
  number_->setAlign("center", "center");
  container_->addView(number_.get());
  // Comes last, when number_ and circle_ exist, so that the amount, the text and the frame all
  // start at 1.
  setAmount(1);
}

bool Powerup::keepsSubType(std::string_view type) {
  return type == BlockType::DOUBLE_MOVING || type == BlockType::MOVING || type == BlockType::FAN ||
         type == BlockType::SPRING || type == BlockType::TIMEOUT;
}

// TIMEOUT keeps a subtype but its icon stays upright; for the other four kinds the subtype is a
// number of quarter turns.
bool Powerup::turnsIcon(std::string_view type) { return keepsSubType(type) && type != BlockType::TIMEOUT; }

void Powerup::setBlockType(std::string_view value) {
  blockType_ = std::string(value);
  if (icon_) icon_->gotoAndStop(static_cast<std::uint32_t>(BlockType::getIndex(value)));
}

// The stored value is hidden, not erased: with subType_ = 3 a Basic supply reports 0, and reports
// 3 again once its kind becomes FAN.
std::uint32_t Powerup::subType() const noexcept { return keepsSubType(blockType_) ? subType_ : 0; }

void Powerup::setSubType(std::uint32_t value) {
  subType_ = value;
  // The rotation depends on the block type at this moment, so set the type first. Subtype 3 of a
  // FAN gives 270 degrees.
  if (icon_) icon_->setRotation(turnsIcon(blockType_) ? double(value) * 90 : 0);
}

// The text is the source once the view exists; amount_ serves only before that.
std::int32_t Powerup::amount() const noexcept { return number_ ? number_->value() : amount_; }

void Powerup::setAmount(std::int32_t value) {
  amount_ = value;
  if (number_) number_->setText(std::to_string(value));
  // Two counter frames: 9 shows frame 1, 10 and above show frame 2.
  if (circle_) circle_->gotoAndStop(value < 10 ? 1 : 2);
}

void Powerup::createPhysic(rt::physics::Body&) {
  // isPowerup has to be set before the bodies are made; a starting supply stays without one.
  if (!isPowerup) return;
  auto body =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::kinematicBody, rt::physics::Vec2{x(), y()});
  auto sensor = rt::physics::Shape::box(SIZE, SIZE);
  sensor->setSensor(true);
  body->addShape(std::move(sensor));
  body->addCallbackType(CallbackTypes::COLLECTABLE());
  addBody(std::move(body));
}

void Powerup::collect() {
  removeAllBodies();
  KP_TweenPool& pool = tweenPool();
  // The rise runs from 0 to 30 and the shrinking from 10 to 30, so both end together. The object
  // itself is not ended here.
  pool.addTween(this, {{"y", y() - 55}}, {.time = 30, .ease = &KP_Easing::backOut});
  pool.addTween(this, {{"scaleX", 0}, {"scaleY", 0}}, {.time = 20, .delay = 10, .ease = &KP_Easing::backIn});
  KP_SoundPlayer::classPlay("SndBonus");
}

void Powerup::reset() {
  // Cleared first, or the tweens from collect would go on changing the y and scale set below.
  if (hasTweenPool()) tweenPool().clear();
  removePointers();
  // The qualified call runs the plain view version and skips any override of setPosition.
  KP_View::setPosition(0, 0);
  setScale(1);
}

void Powerup::decrease() {
  if (amount() == 0) return;
  setAmount(amount() - 1);
  pulseNumber();
}

void Powerup::pulseIcon() {
  // Pulses run on the global tweener, so clearing the object's own pool in reset does not stop
  // them.
  KP_Tweener::global().addTween(icon_, {{"scaleX", 0.7}, {"scaleY", 0.7}}, {.time = 7, .reverse = true});
  pulseNumber();
}

void Powerup::pulseNumber() {
  KP_Tweener& tweener = KP_Tweener::global();
  tweener.addTween(container_, {{"scaleX", 1.2}, {"scaleY", 1.2}}, {.time = PULSE_TIME});
  // Starts when the growth ends: up to 1.2 from 0 to 6, back to 1 from 6 to 12.
  tweener.addTween(container_, {{"scaleX", 1}, {"scaleY", 1}}, {.time = PULSE_TIME, .delay = PULSE_TIME});
}

bool Powerup::equals(const Powerup& other) const {
  // Compares through subType(), so two Basic supplies match whatever subtype they store. The
  // amount is left out.
  return blockType_ == other.blockType_ && subType() == other.subType();
}

const rt::PropertyTable* Powerup::propertyTable() const noexcept {
  using T = Powerup;
  // Built once on first use and chained to the base table. Numbers travel as doubles; "subType"
  // reads the raw field, so a hidden subtype is kept too.
  static const rt::PropertyTable table(
      &KP_PhysicObject::physicObjectProperties(),
      {
          rt::property<T>(
              "subType", rt::PropertyKind::Number, [](const T& o) { return double(o.subType_); },
              [](T& o, double v) { o.setSubType(rt::toUint32(v)); }),
          rt::property<T>(
              "amount", rt::PropertyKind::Number, [](const T& o) { return double(o.amount()); },
              [](T& o, double v) { o.setAmount(rt::toInt32(v)); }),
          rt::property<T>(
              "index", rt::PropertyKind::Number, [](const T& o) { return double(o.index); },
              [](T& o, double v) { o.index = rt::toInt32(v); }),
          rt::property<T>(
              "isPowerup", rt::PropertyKind::Boolean, [](const T& o) { return o.isPowerup ? 1.0 : 0.0; },
              [](T& o, double v) { o.isPowerup = v != 0; }),
      });
  return &table;
}

const KP_TextPropertyTable* Powerup::textPropertyTable() const noexcept {
  using T = Powerup;
  // The block type is a string and so needs the text table; writing it goes through setBlockType,
  // which also updates the icon.
  static const KP_TextPropertyTable table(&KP_GameObject::gameObjectTextProperties(),
                                          {textProperty<T>(
                                              "blockType", [](const T& o) { return o.blockType(); },
                                              [](T& o, std::string_view v) { o.setBlockType(v); })});
  return &table;
}
