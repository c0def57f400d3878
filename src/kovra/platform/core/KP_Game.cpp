/*
 * Takes a level from its XML to its unloading and drives it frame by frame. constructor() must run
 * first; openLevel() and restartLevel() both go through build(), which unloads the old level,
 * loads the new one and undoes a half-built one. startGame() hangs runFrame() on the frame hub.
 * unloadLevel() raises levelGeneration_, so a frame that finds it changed stops, and inFrame_
 * delays the freeing of destroyed objects until the frame ends.
 */
#include "kovra/platform/core/KP_Game.hpp"

#include <cstdio>
#include <exception>
#include <optional>
#include <unordered_set>
#include <utility>

#include "kovra/platform/camera/KP_Camera.hpp"
#include "kovra/platform/camera/KP_CameraView.hpp"
#include "kovra/platform/camera/KP_ObjectsCamera.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/core/KP_GameController.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/data/KP_ObjectsGrid.hpp"
#include "kovra/platform/data/KP_PhysicOptions.hpp"
#include "kovra/platform/display/views/KP_ClipController.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/errors/KP_FirstFailure.hpp"
#include "kovra/platform/events/KP_Event.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/objects/KP_Joint.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "kovra/platform/utils/loader/KP_MapLoader.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Space.hpp"
#include "runtime/stage/Stage.hpp"

namespace {

// A failure of the build that does not name the file yet gets it in front.
[[noreturn]] void rethrowNamingFile(const std::string& source) {
  // Must be called from a catch block, as the bare throw raises the exception being handled. One
  // that is not a std::exception passes through unchanged.
  try {
    throw;
  } catch (const std::exception& failure) {
    const std::string text = failure.what();
    if (text.rfind(source, 0) == 0) throw;
    throw KP_Error(source + ": " + text);
  }
}

}  // namespace

KP_Game::KP_Game() : KP_ViewContainer(staticClassInfo()) {}

// Stops the callbacks first, then unloads while the core and space still exist. The camera's view
// leaves this container before the core goes, and the ground body leaves the space before it is
// freed.
KP_Game::~KP_Game() {
  frameHandler_.remove();
  updateObjectListener_.remove();
  if (!constructed_) return;
  try {
    unloadLevel();
  } catch (const std::exception& failure) {
    rt::DebugLog::write(std::string("KP_Game: unloading at the end failed: ") + failure.what());
  }
  if (core_->camera) removeView(core_->camera->view.get());
  clipController_.reset();
  loader_.reset();
  controller_.reset();
  core_.reset();
  if (groundBody_) physicSpace->removeBody(*groundBody_);
  groundBody_.reset();
}

std::string KP_Game::levelFileName(std::int32_t levelNumber) {
  char digits[16];
  // Pads to two digits but does not cut: 7 gives "07", 123 gives "123".
  std::snprintf(digits, sizeof digits, "%02d", levelNumber);
  return std::string("levels/level_") + digits + ".xml";
}

rt::physics::Body& KP_Game::groundBody() const {
  if (!groundBody_) throw KP_Error("KP_Game.groundBody: the game is not built (constructor first)");
  return *groundBody_;
}

void KP_Game::requireConstructed(const char* operation) const {
  if (!constructed_)
    throw KP_Error(std::string("KP_Game.") + operation + ": the game is not built (constructor first)");
}

// Unloading takes bodies out of the space, which must not happen in the middle of its step. Before
// construction there is no space and nothing is refused.
void KP_Game::refuseWhileStepping(const char* operation) const {
  if (physicSpace && physicSpace->stepping())
    throw KP_Error(std::string("KP_Game.") + operation + ": not allowed while the physics space steps");
}

// --- Construction ---

void KP_Game::constructor(std::unique_ptr<KP_Core> core, std::unique_ptr<KP_MapOptions> mapOptions,
                          std::unique_ptr<KP_PhysicOptions> physicOptions) {
  if (constructed_ || core_) throw KP_Error("KP_Game.constructor: the game is built already");
  if (!core || !mapOptions || !physicOptions)
    throw KP_Error("KP_Game.constructor: the core, the map options and the physics options are required");
  core_ = std::move(core);
  mapOptions_ = std::move(mapOptions);
  physicOptions_ = std::move(physicOptions);
  mapOptions_->init();

  rt::physics::SpaceOptions space;
  space.gravity = physicOptions_->gravity();
  space.iterations = static_cast<int>(physicOptions_->velocityIterations);
  space.timeStep = physicOptions_->deltaTime;
  physicSpace = std::make_unique<rt::physics::Space>(space);
  groundBody_ = std::make_unique<rt::physics::Body>(rt::physics::BodyType::staticBody);
  physicSpace->addBody(*groundBody_);
  tweener = std::make_unique<KP_Tweener>();

  // The camera is made later, in bindGame(), so events sent before that are ignored.
  updateObjectListener_ = globalEvents_.addEventListener(KP_Event::UPDATE_OBJECT, [this](rt::Event& event) {
    auto* change = dynamic_cast<KP_Event*>(&event);
    if (change && change->object() && core_->camera)
      core_->camera->objectsCamera->updateObject(change->object());
  });
  core_->bindGame(*this, *mapOptions_);
  addView(core_->camera->view.get());
  core_->camera->initGame(*this);
  loader_ = std::make_unique<KP_MapLoader>(*core_, 1, false);
  clipController_ = std::make_unique<KP_ClipController>(*this);
  // Set last: after a failure above, openLevel() and startGame() still refuse to run.
  constructed_ = true;
}

void KP_Game::setController(std::unique_ptr<KP_GameController> controller) {
  if (!controller) throw KP_Error("KP_Game.setController: the controller is null");
  controller_ = std::move(controller);
  controller_->setGameObject(this);
  controller_->onConnected();
  if (gpuMode) {
    controller_->startMobileController();
  } else {
    controller_->startStandardController();
  }
}

// --- Levels ---

void KP_Game::openLevel(std::string xml, std::int32_t number) {
  requireConstructed("openLevel");
  refuseWhileStepping("openLevel");
  // Dropped first and stored again after build() succeeds, so a failed level leaves restartLevel()
  // nothing to build.
  levelXml_.reset();
  build(xml, number);
  levelXml_ = std::move(xml);
  levelNumber_ = number;
}

void KP_Game::restartLevel() {
  requireConstructed("restartLevel");
  refuseWhileStepping("restartLevel");
  if (!levelXml_) return;
  // A copy, because a hook run by build() may call clear(), which resets levelXml_ while the build
  // still uses the text.
  const std::string xml = *levelXml_;
  try {
    build(xml, levelNumber_);
  } catch (...) {
    levelXml_.reset();
    throw;
  }
}

void KP_Game::build(const std::string& xml, std::int32_t number) {
  unloadLevel();
  const std::string source = levelFileName(number);
  try {
    onLevelBuilding();
    loader_->loadMap(xml, source);
    core_->map->createMapPhysic();
    core_->camera->update(true);
    levelLoaded_ = true;
    onLevelBuilt();
  } catch (...) {
    try {
      unloadLevel();
    } catch (const std::exception& failure) {
      rt::DebugLog::write(source + ": unloading the failed level failed too: " + failure.what());
    }
    // The inner handler is over by now, so the exception rethrown here is the build's own failure,
    // not the unload's.
    rethrowNamingFile(source);
  }
}

void KP_Game::unloadLevel() {
  // Both change before anything is torn down, so a running frame that led here stops at its next
  // check.
  levelLoaded_ = false;
  ++levelGeneration_;
  // The steps run one after another whatever fails; the first failure is reported.
  KP_FirstFailure steps;
  // Half-made joints are in no object's list; an object they name may have ended since.
  steps.run([] {
    std::optional<std::unordered_set<const KP_GameObject*>> owned;  // made at the first such joint
    for (KP_Joint* joint : KP_Joint::getAllJoints()) {
      if (joint->complete()) continue;
      if (joint->firstObject) {
        if (!owned) owned = KP_WorldStore::ownedAddresses();
        // The address is looked up, not followed, because the object may be freed; a stale one is
        // cleared before dispose() can use it.
        if (!owned->contains(joint->firstObject)) joint->firstObject = nullptr;
      }
      joint->dispose();
    }
  });
  // Objects first, then what showed them: listed ones, filed ones, and any other the core made.
  for (KP_ObjectList* list : {&physicObjects, &dynamicObjects, &staticObjects, &hotObjects})
    steps.run([list] { list->clear(); });
  steps.run([this] { core_->objectsGrid->clear(); });
  steps.run([this] { core_->clearLevel(); });
  steps.run([this] { core_->camera->clear(); });
  steps.run([] {
    KP_Joint::clearIDs();
    KP_GameObject::clearIDs();
  });
  // Disposing the rooms takes their tile bodies out of the space.
  steps.run([this] { core_->map->clear(); });
  steps.run([this] { tweener->clear(); });
  steps.run([this] { onLevelCleared(); });
  // Inside a frame the caller may be an object's own update(), so freeing is left to the end of
  // the frame.
  releaseIfOutsideFrame();
  steps.rethrow();
}

void KP_Game::clear() {
  if (!constructed_) return;
  refuseWhileStepping("clear");
  pauseGame();
  levelXml_.reset();
  unloadLevel();
}

// --- The frame loop ---

rt::FrameHub& KP_Game::frames() const {
  return KP_GlobalConstants::STAGE ? KP_GlobalConstants::STAGE->frames() : rt::FrameHub::main();
}

void KP_Game::attachFrameHandler() {
  // The check keeps a second startGame() from adding a second handler, which would run the loop
  // twice per frame.
  if (!frameHandler_.active()) frameHandler_ = frames().add("KP_Game.frame", [this] { runFrame(); });
}

void KP_Game::startGame() {
  requireConstructed("startGame");
  running_ = true;
  attachFrameHandler();
}

void KP_Game::pauseGame() {
  running_ = false;
  frameHandler_.remove();
}

void KP_Game::releaseIfOutsideFrame() {
  if (!inFrame_) KP_WorldStore::releaseParked();
}

void KP_Game::runFrame() {
  // running_ is read at the start alone, so a pause made inside a frame lets that frame finish.
  if (!running_ || !levelLoaded_) return;
  struct FrameScope {
    KP_Game& game;
    explicit FrameScope(KP_Game& g) : game(g) { game.inFrame_ = true; }
    // Runs on early returns and exceptions too. Failures are logged because an exception leaving a
    // destructor would end the program.
    ~FrameScope() {
      game.inFrame_ = false;
      ++game.frameCount_;
      try {
        KP_WorldStore::releaseParked();
      } catch (const std::exception& failure) {
        rt::DebugLog::write(std::string("KP_Game: freeing ended objects failed: ") + failure.what());
      }
    }
  } scope(*this);
  // levelLoaded_ alone would miss a restart: it is true again after the rebuild, but the
  // generation has gone from, say, 4 to 5.
  const std::uint64_t generation = levelGeneration_;
  const auto sameLevel = [&] { return generation == levelGeneration_ && levelLoaded_; };

  updateGame();
  if (!sameLevel()) return;
  hotObjects.forEachItem([](KP_GameObject* object) { object->update(); });
  if (!sameLevel()) return;
  dynamicObjects.forEachItem([](KP_GameObject* object) { object->update(); });
  if (!sameLevel()) return;
  physicSpace->step();
  followBodies();
  if (!sameLevel()) return;
  core_->camera->update(false);
  if (!sameLevel()) return;
  clipController_->update();
  if (!sameLevel()) return;
  tweener->update();
}

void KP_Game::followBodies() {
  for (rt::physics::Body* body : physicSpace->bodies()) {
    // A null view, or one that is no KP_View, gives null here and the body moves nothing. For the
    // others position and angle are copied unscaled, so one unit of the space is one unit of the
    // view's coordinates.
    auto* view = dynamic_cast<KP_View*>(body->record().view);
    if (!view || !view->hasView()) continue;
    const rt::physics::Vec2 at = body->position();
    view->setX(at.x);
    view->setY(at.y);
    view->setRotationInRadians(body->rotation());
  }
}
