#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kovra/platform/data/KP_ObjectList.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "runtime/stage/FrameHub.hpp"

class KP_ClipController;
class KP_Core;
class KP_GameController;
class KP_MapLoader;
class KP_MapOptions;
class KP_PhysicOptions;
class KP_Tweener;
namespace rt::physics {
class Body;
class Space;
}  // namespace rt::physics

// Runs levels. The game is the view the game screen shows; inside it the camera view draws the
// level. It owns, for the life of the app, the physics space, its own tweener, the four object
// lists, the core, the level loader and the clip controller; it opens, restarts, pauses, resumes
// and unloads levels and runs the frame loop. The app's game derives from it and adds its own
// work through the protected hooks.
//
// A running frame does, in this order:
//   1. updateGame(): the derived game's own work (the hero from the input flags);
//   2. update() of every object in hotObjects, then of every object in dynamicObjects, each
//      list walked over a snapshot (an update may destroy or move any object);
//   3. one physics step of the physics options' deltaTime (1/50 s in the game), after which
//      every view named by a body's record is moved and turned to its body;
//   4. the camera: view and physics bounds, tiles engine, objects engine, camera view;
//   5. one step of the clip controller, then one step of the game's tweener;
//   6. objects destroyed during the frame are freed (KP_WorldStore::releaseParked()).
// When the level is rebuilt or cleared from inside a frame (a tween callback, an object's
// update), the rest of that frame is skipped.
//
// Opening a level builds it as a unit: any failure unloads what was built and is reported as a
// KP_Error naming the level file and the element.
class KP_Game : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.core::KP_Game", KP_ViewContainer)
 public:
  std::unique_ptr<rt::physics::Space> physicSpace;
  std::unique_ptr<KP_Tweener> tweener;
  KP_ObjectList dynamicObjects{"dynamicObjects"};
  KP_ObjectList staticObjects{"staticObjects"};
  KP_ObjectList hotObjects{"hotObjects"};
  KP_ObjectList physicObjects{"physicObjects"};

  KP_Game();
  ~KP_Game() override;

  // The second construction step: the map options' room sizes, the physics space with the
  // options' gravity and step (the engine has one solver iteration count: the options' velocity
  // iterations) and a static ground body that lives as long as the space, the tweener,
  // the shared dispatcher of the objects, the core bound and its registerAssets() run, the
  // camera view inside this view, the engines given the game, the loader and the clip controller.
  // A second call is a KP_Error.
  virtual void constructor(std::unique_ptr<KP_Core> core, std::unique_ptr<KP_MapOptions> mapOptions,
                           std::unique_ptr<KP_PhysicOptions> physicOptions);

  // Binds the input controller: setGameObject(this), onConnected(), then the mobile start on the
  // GPU back end, the standard start otherwise. The game keeps it.
  virtual void setController(std::unique_ptr<KP_GameController> controller);

  // Unloads any level, then loads this one from its XML and 1-based number, builds the tile
  // bodies and brings the camera to the start room with a forced update. Errors name the file
  // "levels/level_<nn>.xml". On failure nothing of the level is left and restartLevel() has
  // nothing to rebuild. Not allowed while the physics space is stepping.
  virtual void openLevel(std::string xml, std::int32_t levelNumber);
  // Builds the last opened level again; nothing when no level was opened. Keeps the loop's state.
  virtual void restartLevel();
  // The frame loop runs from the next frame on (also the way to resume).
  virtual void startGame();
  // No physics step, update, clip frame or tweener step until startGame().
  virtual void pauseGame();
  // Unloads the level and stops the frame loop; harmless when nothing is loaded.
  virtual void clear();

  bool running() const noexcept { return running_; }
  bool levelLoaded() const noexcept { return levelLoaded_; }
  std::int32_t levelNumber() const noexcept { return levelNumber_; }
  // "levels/level_07.xml" for 7.
  static std::string levelFileName(std::int32_t levelNumber);

  KP_Core* core() const noexcept { return core_.get(); }
  KP_MapOptions* mapOptions() const noexcept { return mapOptions_.get(); }
  KP_PhysicOptions* physicOptions() const noexcept { return physicOptions_.get(); }
  KP_MapLoader* loader() const noexcept { return loader_.get(); }
  KP_ClipController* clipController() const noexcept { return clipController_.get(); }
  KP_GameController* controller() const noexcept { return controller_.get(); }
  // The dispatcher the core gives every object it creates as its globalEvents.
  rt::EventDispatcher& globalEvents() noexcept { return globalEvents_; }
  // A static body in the space for the whole game; the core hands it to createPhysic.
  rt::physics::Body& groundBody() const;
  // Running frames since construction.
  std::uint64_t frameCount() const noexcept { return frameCount_; }

 protected:
  // Hooks of the derived game, empty here.
  // Each frame, before the objects' updates.
  virtual void updateGame() {}
  // Before the loader reads the level's first object (a new build: openLevel or restartLevel).
  virtual void onLevelBuilding() {}
  // After the level is built and the camera has made its first update.
  virtual void onLevelBuilt() {}
  // After every unload, the one that starts each build included.
  virtual void onLevelCleared() {}

 private:
  void build(const std::string& xml, std::int32_t levelNumber);
  void unloadLevel();
  void runFrame();
  void followBodies();
  void attachFrameHandler();
  void releaseIfOutsideFrame();
  rt::FrameHub& frames() const;
  void requireConstructed(const char* operation) const;
  void refuseWhileStepping(const char* operation) const;

  std::unique_ptr<KP_Core> core_;
  std::unique_ptr<KP_MapOptions> mapOptions_;
  std::unique_ptr<KP_PhysicOptions> physicOptions_;
  std::unique_ptr<KP_MapLoader> loader_;
  std::unique_ptr<KP_ClipController> clipController_;
  std::unique_ptr<KP_GameController> controller_;
  std::unique_ptr<rt::physics::Body> groundBody_;
  rt::EventDispatcher globalEvents_;
  rt::ListenerHandle updateObjectListener_;
  rt::FrameHandle frameHandler_;
  std::optional<std::string> levelXml_;
  std::int32_t levelNumber_ = 0;
  bool constructed_ = false;
  bool running_ = false;
  bool levelLoaded_ = false;
  bool inFrame_ = false;
  std::uint64_t levelGeneration_ = 0;  // counts builds and unloads
  std::uint64_t frameCount_ = 0;
};
