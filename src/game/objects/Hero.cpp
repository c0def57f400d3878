/*
 * Turns direction flags and physics contacts into the hero's velocity, clip state, sounds and
 * friction, and later walks the hero into the exit. In play, moveHero acts on the flags left by
 * the last contact scan and then scans again for the next call. Once exit() sets exitMode,
 * moveHero returns at once and update drives exitStep instead: walk to the door, drop the body,
 * play the exit frames, end the object. The body pointer is null from the arrival on, so code that
 * uses it has to check.
 */
#include "game/objects/Hero.hpp"

#include <cmath>
#include <vector>

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/constants/SortingPriority.hpp"
#include "game/objects/Exit.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/physics/Arbiter.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/sound/SoundChannel.hpp"

namespace {

constexpr std::uint32_t JUMP_LAST_FRAME = 9;
constexpr std::uint32_t EXIT_DOOR_FRAME = 7;
constexpr std::uint32_t EXIT_ENTER_FRAME = 39;
constexpr double EXIT_REACHED = 2;
// Length of one step in seconds; exitStep divides the remaining distance by it to get a speed.
constexpr double STEP_TIME = 1.0 / 50;

// Measures from straight down, positive to the right: (0, 1) gives 0, (1, 0) gives 90 and (-1, 0)
// gives -90.
double degrees(rt::physics::Vec2 normal) { return std::atan2(normal.x, normal.y) * 180 / M_PI; }

}  // namespace

Hero::Hero() : KP_PhysicObject(staticClassInfo()) {
  isAlive = true;
  deadFlag = false;
  started = false;
  enableUpdate = true;
  sortingPriority = SortingPriority::HERO;
}

Hero::~Hero() = default;

const rt::ClassInfo* Hero::getEditorPreview() const { return &ArtClasses::byName("HeroPreview"); }

void Hero::createView() {
  clip = createKovraClip("hero", true);
  clip->changeStateTime = 5;
  // Tied to the jump state only, so the pose is held in the air; setState has to call play() when
  // the next jump begins.
  clip->addStateFrameAction(
      JUMP_LAST_FRAME, [this] { clip->stop(); }, JUMP_STATE);
}

void Hero::createPhysic(rt::physics::Body&) {
  std::vector<rt::physics::Vec2> outline;
  outline.reserve(SHAPE.size() / 2);
  // SHAPE is a flat list of x, y pairs, so 12 numbers make 6 points. Each point is lowered by 1:
  // the foot (0, 0) becomes (0, 1).
  for (std::size_t i = 0; i < SHAPE.size(); i += 2) outline.push_back({SHAPE[i], SHAPE[i + 1] + 1});
  auto made =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, rt::physics::Vec2{x(), y()});
  made->addShape(rt::physics::Shape::polygon(outline));
  // The handle is kept because updateFriction changes the friction while the hero moves.
  material_ = rt::physics::Material::make(rt::physics::MaterialPreset::ice);
  material_->setElasticity(0);
  made->setMaterial(material_);
  made->setRotatable(false);
  made->setContinuousCollision(true);
  made->addCallbackType(CallbackTypes::HERO());
  made->addCallbackType(CallbackTypes::CHARACTER());
  body = &addBody(std::move(made), this);
}

void Hero::onObjectCreated() {
  setEnableHotUpdate(true);
  // state_ starts at 0, which is no state constant, so this first call gets past the equality test
  // and sets up the clip.
  setState(STAND_STATE);
  onTheGround = true;
  if (body) body->setVelocity({body->velocity().x, 0});
  pos = {x(), y()};
}

void Hero::destructor() {
  // Runs its cleanup once, however often it is called. The raw pointers are cleared after the base
  // cleanup so that later calls see null instead of a stale body or door.
  if (destroyed()) return;
  KP_PhysicObject::destructor();
  body = nullptr;
  pushedBody_ = nullptr;
  exitDoor_ = nullptr;
  if (jumpSound_) jumpSound_->stop();
  jumpSound_.reset();
}

void Hero::update() {
  if (exitMode) {
    exitStep();
    return;
  }
  pos = {x(), y()};
}

void Hero::dead() {
  // isAlive is also false after a finished exit, so a late call cannot end the hero twice.
  if (!isAlive) return;
  destructor();
  isAlive = false;
}

// --- The control step ---

void Hero::setState(std::int32_t state) {
  // Asking for the current state again must not restart its animation, as moveHero asks on every
  // step. The state constants double as the clip's state numbers.
  if (state == state_) return;
  state_ = state;
  if (!clip) return;
  if (state == JUMP_STATE) {
    clip->fastChangeStage(static_cast<std::uint32_t>(state));
    clip->play();
  } else {
    clip->setCurrentState(static_cast<std::uint32_t>(state));
  }
}

void Hero::moveHero(bool leftKey, bool rightKey, bool upKey) {
  if (exitMode || !body) return;
  if (moveSideways(leftKey, rightKey)) {
    runOrPush(rightKey);
  } else {
    if (state_ == RUN_STATE || state_ == PUSH_STATE) setState(STAND_STATE);
    // Standing still means still on what carries the hero: a moving block takes it along.
    body->setVelocity({groundSpeedX_, body->velocity().y});
  }
  // onTheGround still holds the previous scan's result here. The jump changes only the vertical
  // speed, so a running jump keeps its sideways speed.
  if (upKey && state_ != JUMP_STATE && onTheGround) {
    setState(JUMP_STATE);
    body->setVelocity({body->velocity().x, JUMP_VELOCITY});
    jumpSound_ = KP_SoundPlayer::classPlay("SndJump");
  }
  // The order matters: landing is judged on the old contacts, the scan then replaces them, and the
  // friction follows the new ground flag and the new state.
  landOrFall();
  scanContacts();
  updateFriction();
}

// Right wins over left; a wall on the side of the key holds the hero still.
bool Hero::moveSideways(bool leftKey, bool rightKey) {
  if (rightKey) {
    if (flipH()) setFlipH(false);
    return !wallRight_;
  }
  if (leftKey && !wallLeft_) {
    if (!flipH()) setFlipH(true);
    return true;
  }
  return false;
}

void Hero::runOrPush(bool rightKey) {
  started = true;
  // Read before setState, which may move the clip to another frame.
  const std::uint32_t frame = clip ? clip->currentFrame() : 0;
  if (state_ != JUMP_STATE) setState(isPushing_ ? PUSH_STATE : RUN_STATE);
  const bool step = (state_ == PUSH_STATE && (frame == 14 || frame == 35)) ||
                    (state_ == RUN_STATE && (frame == 9 || frame == 28));
  if (step) KP_SoundPlayer::classPlay("SndStep");
  // A hero in the air keeps JUMP_STATE and so moves at RUN_SPEED, even with a box at its side.
  const double speed = state_ == PUSH_STATE ? PUSH_SPEED : RUN_SPEED;
  body->setVelocity({rightKey ? speed : -speed, body->velocity().y});
  if (isPushing_) holdPushedBox();
}

void Hero::holdPushedBox() {
  rt::physics::Body* box = pushedBodyInContact();
  if (!box) return;
  const rt::physics::Vec2 v = box->velocity();
  // Only the sideways speed is capped, with its sign kept: (-90, 5) becomes (-61, 5).
  if (std::abs(v.x) > MAX_PUHSING_SPEED) box->setVelocity({std::copysign(MAX_PUHSING_SPEED, v.x), v.y});
}

// The box the last scan found, when the last step still has it against the hero (a box that
// ended since is gone from the contacts, and its body may be freed).
rt::physics::Body* Hero::pushedBodyInContact() const {
  if (!pushedBody_) return nullptr;
  for (const rt::physics::Arbiter* arbiter : body->arbiters())
    if (arbiter->live() && &arbiter->other(*body) == pushedBody_) return pushedBody_;
  return nullptr;
}

void Hero::landOrFall() {
  const double vy = body->velocity().y;
  if (state_ == JUMP_STATE) {
    // A jump ends only when the clip has reached its last frame and there is ground below; until
    // then the state stays, even if the feet already touch.
    if (clip && clip->isLastFrame() && onTheGround) {
      if (jumpSound_) jumpSound_->stop();
      jumpSound_.reset();
      setState(STAND_STATE);
    }
  } else if ((vy >= 1 || vy < -10) && !onTheGround) {
    setState(JUMP_STATE);
  }
}

void Hero::scanContacts() {
  // Everything is rebuilt from the current contacts; a flag not set again below means that contact
  // has ended.
  wallLeft_ = wallRight_ = onTheGround = isPushing_ = false;
  pushedBody_ = nullptr;
  groundSpeedX_ = 0;
  for (const rt::physics::Arbiter* arbiter : body->arbiters()) {
    if (!arbiter->live() || arbiter->kind() != rt::physics::ContactKind::solid) continue;
    rt::physics::Body& other = arbiter->other(*body);
    const rt::physics::BodyRecord& record = other.record();
    if (!record.isGround && !record.isBox) continue;
    const double angle = degrees(arbiter->normalFrom(*body));
    // Contacts within 15 degrees of straight down carry the hero, boxes included. Only ground that
    // is not movable passes its speed on to groundSpeedX_.
    if (std::abs(angle) <= JUMP_GROUND_ANGLE) {
      onTheGround = true;
      if (record.isGround && !other.movable()) groundSpeedX_ = other.velocity().x;
    } else if (record.isGround) {
      (angle > 0 ? wallRight_ : wallLeft_) = true;
    } else {
      isPushing_ = true;
      pushedBody_ = &other;
    }
  }
}

// Grips while it stands, slides freely otherwise.
void Hero::updateFriction() {
  const bool grip = onTheGround && state_ == STAND_STATE;
  // friction_ mirrors what was last written, so the material is touched only when the grip
  // changes.
  if (grip == friction_) return;
  friction_ = grip;
  const double value = grip ? GRIP_FRICTION : 0;
  material_->setStaticFriction(value);
  material_->setDynamicFriction(value);
}

// --- The walk into the exit ---

void Hero::exit(Exit& exitDoor) {
  exitDoor_ = &exitDoor;
  exitMode = true;
  // Starting with the same distance that exitStep will measure keeps the first step from counting
  // as a crossing.
  lastExitDistance_ = exitDoor.x() - x();
  exitStep();
}

void Hero::exitStep() {
  if (!exitDoor_ || destroyed()) return;
  const double distance = exitDoor_->x() - x();
  // Crossing the exit between two steps counts as arriving.
  const bool crossed = distance != 0 && lastExitDistance_ != 0 && (distance > 0) != (lastExitDistance_ > 0);
  lastExitDistance_ = distance;
  if (std::abs(distance) < EXIT_REACHED || crossed || state_ == EXIT_STATE) {
    if (state_ == EXIT_STATE) {
      playExitFrames();
    } else {
      arriveAtExit();
    }
    return;
  }
  if (state_ != RUN_STATE) setState(RUN_STATE);
  setFlipH(distance < 0);
  // The last step lands on the exit rather than past it.
  const double speed = std::min(RUN_SPEED, std::abs(distance) / STEP_TIME);
  if (body) body->setVelocity({distance > 0 ? speed : -speed, body->velocity().y});
}

void Hero::arriveAtExit() {
  // Snaps to the door's x before the body goes, as nothing moves the hero sideways afterwards.
  setPosition(exitDoor_->x(), y());
  setFlipH(true);
  removeAllBodies();
  body = nullptr;
  pushedBody_ = nullptr;
  setState(EXIT_STATE);
}

void Hero::playExitFrames() {
  if (!clip) return;
  const std::uint32_t frame = clip->currentFrame();
  if (frame == EXIT_DOOR_FRAME) {
    KP_SoundPlayer::classPlay("SndExit");
    exitDoor_->playAnimation();
  } else if (frame == EXIT_ENTER_FRAME) {
    clip->setPosition(0, 26);
    // From here the clip belongs to the exit's views, and its position is relative to the door
    // object, not to the hero.
    exitDoor_->addViewAt(clip, 1);
    clip->setScaleX(1);
  }
  if (clip->isLastFrame() && frame != 1) {
    clip->stop();
    clip->removeFromParent(true);
    // Cleared before destructor(), since the clip has just been removed and must not be reached
    // again.
    clip = nullptr;
    destructor();
    isAlive = false;
  }
}
