/*
 * Moves a door as four physics segments and draws it as two cropped leaves that follow them.
 * createPhysic places the segments, onObjectCreated registers the door under its colour, and open
 * and close set the segments moving; update then halts each at its limit, shifts the pictures and
 * ends the motion when all four rest. Size, orientation and colour must be settled before the
 * first two run, because offsets, travel limit and registry key are taken from them.
 */
#include "game/objects/Door.hpp"

#include <algorithm>
#include <cmath>

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/constants/Colors.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"
#include "runtime/sound/SoundChannel.hpp"

Door::Door() : ColoredObject(staticClassInfo()) {
  enableUpdate = true;
  enableTweener = true;
}

std::map<std::string, std::vector<Door*>, std::less<>>& Door::doors() {
  static std::map<std::string, std::vector<Door*>, std::less<>> registry;
  return registry;
}

void Door::clear() {
  // operator[] makes a missing list as well as reaching an old one. Doors join only lists that
  // exist, so this has to run before the first door is created.
  for (std::string_view color : Colors::VECTOR) doors()[std::string(color)].clear();
}

const std::vector<Door*>& Door::getDoorsByColor(std::string_view color) {
  static const std::vector<Door*> none;
  const auto found = doors().find(color);
  return found == doors().end() ? none : found->second;
}

const rt::ClassInfo* Door::getEditorPreview() const { return &ArtClasses::byName("DoorPreview"); }

void Door::createView() {
  containerUp_ = createViewContainer();
  containerDn_ = createViewContainer();
  doorUp_ = containerUp_->createSpriteView(ArtClasses::byName("DoorWall"));
  lockUp_ = containerUp_->createClipView(ArtClasses::byName("DoorLockUp"));
  lockUp_->gotoAndStop(1);
  doorDn_ = containerDn_->createSpriteView(ArtClasses::byName("DoorWall"));
  doorDn_->setScaleY(-1);
  lockDn_ = containerDn_->createClipView(ArtClasses::byName("DoorLockDown"));
  lockDn_->gotoAndStop(1);
  // Applies size 2 and its crop, so another size lasts only if it is set after the view is made.
  setSize(2);
}

void Door::updateColor(std::int32_t colorIndex) {
  if (!lockUp_) return;
  lockUp_->gotoAndStop(static_cast<std::uint32_t>(colorIndex));
  lockDn_->gotoAndStop(static_cast<std::uint32_t>(colorIndex));
}

void Door::setSize(std::int32_t value) {
  size_ = value;
  if (value == 2) segmentSize_ = SEGMENT_SMALL;
  if (value == 3) segmentSize_ = SEGMENT_MEDIUM;
  if (value == 4) segmentSize_ = SEGMENT_LARGE;
  // Size 3 gives segments of 39, a leaf of 78 and a crop of 26 from the full 104; size 4 gives 52,
  // 104 and no crop.
  maxSize_ = 2 * segmentSize_;
  minCrop_ = FULL_SIZE - maxSize_;
  if (doorUp_) {
    doorUp_->setCropTop(minCrop_);
    doorDn_->setCropTop(minCrop_);
  }
}

void Door::setOrient(std::string_view value) {
  orient_ = std::string(value);
  isHorisontal_ = value == HORISONTAL;
  setRotation(isHorisontal_ ? 90 : 0);
}

// The cast cuts toward zero, which keeps the leaves symmetrical: at size 3, 19.5 * k gives -58,
// -19, 19 and 58.
std::int32_t Door::segmentOffset(int k) const { return static_cast<std::int32_t>(segmentSize_ / 2 * k); }

double Door::along(rt::physics::Vec2 point) const { return isHorisontal_ ? point.x - x() : point.y - y(); }

rt::physics::Body& Door::makeSegment(std::int32_t offset) {
  const rt::physics::Vec2 at =
      isHorisontal_ ? rt::physics::Vec2{x() + offset, y()} : rt::physics::Vec2{x(), y() + offset};
  auto body = std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, at);
  body->setMovable(false);
  body->setRotatable(false);
  body->addShape(isHorisontal_ ? rt::physics::Shape::box(segmentSize_, SEGMENT_WIDTH)
                               : rt::physics::Shape::box(SEGMENT_WIDTH, segmentSize_));
  body->record().isGround = true;
  body->record().minPos = offset;
  body->addCallbackType(CallbackTypes::GROUND());
  return addBody(std::move(body));
}

void Door::createPhysic(rt::physics::Body& groundBody) {
  // Kept because a segment that an opening took out has no space of its own to be put back into.
  space_ = groundBody.space();
  bodyUpA_ = &makeSegment(segmentOffset(-1));
  bodyUpB_ = &makeSegment(segmentOffset(-3));
  bodyDnA_ = &makeSegment(segmentOffset(1));
  bodyDnB_ = &makeSegment(segmentOffset(3));
  // The inner lower segment stays last: update draws the leaves from the position its loop ends
  // on.
  doorBodies_ = {bodyUpB_, bodyUpA_, bodyDnB_, bodyDnA_};
}

void Door::onObjectCreated() {
  // A colour outside the six has no list: such a door only answers its own calls.
  const auto list = doors().find(color_);
  if (list != doors().end()) list->second.push_back(this);
  // Size 2 gives 52 + 13 = 65: the inner segment travels from 13 to 65, the whole length of a
  // leaf.
  maxPosition_ = static_cast<std::int32_t>(maxSize_ + segmentSize_ / 2);
}

void Door::destructor() {
  if (destroyed()) return;
  const auto list = doors().find(color_);
  // Leaves the registry before the object goes, or keys and buttons would reach a dead pointer.
  if (list != doors().end()) std::erase(list->second, this);
  stopSound();
  ColoredObject::destructor();
  doorBodies_ = {};
  bodyUpA_ = bodyUpB_ = bodyDnA_ = bodyDnB_ = nullptr;
}

void Door::open() {
  if (openMode_) return;
  startMotion(SPEED);
  openMode_ = true;
}

void Door::close() {
  startMotion(-SPEED);
  openMode_ = false;
  if (!space_) return;
  for (rt::physics::Body* segment : doorBodies_)
    if (segment && !segment->space()) space_->addBody(*segment);
}

void Door::startMotion(double velocity) {
  if (!bodyUpA_) return;
  const auto push = [this](rt::physics::Body* segment, double v) {
    segment->setVelocity(isHorisontal_ ? rt::physics::Vec2{v, 0} : rt::physics::Vec2{0, v});
  };
  // Opening sends the upper leaf toward negative and the lower toward positive; closing reverses
  // both.
  push(bodyUpA_, -velocity);
  push(bodyUpB_, -velocity);
  push(bodyDnA_, velocity);
  push(bodyDnB_, velocity);
  active_ = true;
  stopSound();
  doorSound_ = KP_SoundPlayer::classPlay("SndDoor");
}

void Door::stopSound() {
  if (doorSound_) doorSound_->stop();
  doorSound_.reset();
}

void Door::update() {
  if (!active_ || !bodyUpA_) return;
  double p = 0;
  for (rt::physics::Body* segment : doorBodies_) {
    p = along(segment->position());
    const std::int32_t minPos = segment->record().minPos;
    if (openMode_) {
      if (std::abs(p) > maxPosition_) {
        // Stopped before removal, because the rest test below still reads the velocity of segments
        // outside the space.
        segment->setVelocity({0, 0});
        if (segment->space()) segment->space()->removeBody(*segment);
      }
    } else {
      const bool upper = segment == bodyUpB_ || segment == bodyUpA_;
      // When closing, upper segments come back from below their negative minPos and lower ones
      // from above their positive one, so each side needs its own comparison.
      if (upper ? p >= minPos : p <= minPos) segment->setVelocity({0, 0});
    }
  }
  // Here p belongs to bodyDnA_. At size 2, p = 33 gives d = 33 - 13 = 20: each leaf shifts 20 away
  // from the middle and the crop grows from 52 to 72. Setting y also serves horizontal doors,
  // since setOrient turns the whole view.
  const double d = p - bodyDnA_->record().minPos;
  containerUp_->setY(-d);
  containerDn_->setY(d);
  doorUp_->setCropTop(minCrop_ + d);
  doorDn_->setCropTop(minCrop_ + d);
  const bool stopped = std::all_of(doorBodies_.begin(), doorBodies_.end(), [](const rt::physics::Body* s) {
    const rt::physics::Vec2 v = s->velocity();
    return v.x == 0 && v.y == 0;
  });
  if (!stopped) return;
  stopSound();
  if (!openMode_) KP_SoundPlayer::classPlay("SndLock");
  // From here the flag is false for an open door too; it means that an opening is running. The
  // lock sound above needs the old value.
  openMode_ = false;
  active_ = false;
}

const rt::PropertyTable* Door::propertyTable() const noexcept {
  using T = Door;
  static const rt::PropertyTable table(
      &KP_PhysicObject::physicObjectProperties(),
      {
          rt::property<T>(
              "size", rt::PropertyKind::Number, [](const T& o) { return double(o.size()); },
              [](T& o, double v) { o.setSize(rt::toInt32(v)); }),
          rt::property<T>(
              "opened", rt::PropertyKind::Boolean, [](const T& o) { return o.opened() ? 1.0 : 0.0; },
              [](T& o, double v) { o.setOpened(v != 0); }),
      });
  return &table;
}

const KP_TextPropertyTable* Door::textPropertyTable() const noexcept {
  using T = Door;
  static const KP_TextPropertyTable table(&coloredObjectTextProperties(),
                                          {textProperty<T>(
                                              "orient", [](const T& o) { return o.orient(); },
                                              [](T& o, std::string_view v) { o.setOrient(v); })});
  return &table;
}
