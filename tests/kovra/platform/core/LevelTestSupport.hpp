#pragma once
// Shared by the level and camera tests: a game built like the app's (20 by 15 cells of 52 pixels,
// one objects-grid cell per room, room by room, a 1/50 s physics step) with a core that registers
// the layers, two tile materials and a few small object classes by short name, and fixture levels.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/camera/KP_Camera.hpp"
#include "kovra/platform/camera/KP_CameraView.hpp"
#include "kovra/platform/camera/KP_ObjectsCamera.hpp"
#include "kovra/platform/camera/KP_TilesCamera.hpp"
#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/core/KP_Game.hpp"
#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/data/KP_ObjectsGrid.hpp"
#include "kovra/platform/data/KP_PhysicOptions.hpp"
#include "kovra/platform/data/KP_Size.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "kovra/platform/objects/KP_Joint.hpp"
#include "kovra/platform/objects/KP_PhysicObject.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"
#include "kovra/platform/utils/KP_Definitions.hpp"
#include "runtime/files/TextFile.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace leveltest {

// Carried by every crate body and by the ground tiles' bodies, for contact listeners.
inline const rt::physics::CallbackType kCrateType;
inline const rt::physics::CallbackType kGroundType;

// A 40 by 40 dynamic box whose view follows its body; its update runs a test's action.
class Crate : public KP_PhysicObject {
  KOVRA_CLASS("levels.test::Crate", KP_PhysicObject)
 public:
  Crate() : KP_PhysicObject(staticClassInfo()) {}
  std::function<void(Crate&)> onUpdate;
  int updates = 0;

  void update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void createPhysic(rt::physics::Body&) override {
    auto body =
        std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, rt::physics::Vec2{x(), y()});
    body->addShape(rt::physics::Shape::box(40, 40));
    body->addCallbackType(kCrateType);
    addBody(std::move(body), this);
  }
  rt::physics::Body& body() const { return *bodies().front(); }

 protected:
  void createView() override {
    KP_SpriteView* box = createSpriteView(viewtest::kBox);  // 20 x 10 about its centre
    box->setScaleX(2);
    box->setScaleY(4);
  }
};

// A still 20 by 10 object whose box starts at its origin.
class Marker : public KP_GameObject {
  KOVRA_CLASS("levels.test::Marker", KP_GameObject)
 public:
  Marker() : KP_GameObject(staticClassInfo()) {}
  int added = 0;
  int removed = 0;
  std::function<void(Marker&)> onAdded;
  void onAddedToStage() override {
    ++added;
    if (onAdded) onAdded(*this);
  }
  void onRemovedFromStage() override { ++removed; }

 protected:
  void createView() override {
    KP_SpriteView* box = createSpriteView(viewtest::kBox);
    box->setX(10);
    box->setY(5);
  }
};

// A marker that asks for an update every frame and walks `step` pixels to the right in it.
class Walker : public Marker {
  KOVRA_CLASS("levels.test::Walker", Marker)
 public:
  Walker() { enableUpdate = true; }
  double step = 0;
  int updates = 0;
  std::function<void(Walker&)> onUpdate;

  void update() override {
    ++updates;
    setPosition(x() + step, y());
    if (onUpdate) onUpdate(*this);
  }
  const rt::PropertyTable* propertyTable() const noexcept override {
    static const rt::PropertyTable table(
        &KP_GameObject::gameObjectProperties(),
        {rt::property<Walker>(
            "step", rt::PropertyKind::Number, [](const Walker& w) { return w.step; },
            [](Walker& w, double v) { w.step = v; })});
    return &table;
  }
};

// A static 20 by 20 sensor that turns its hot update on when it is created, as the hero does.
class Beacon : public KP_PhysicObject {
  KOVRA_CLASS("levels.test::Beacon", KP_PhysicObject)
 public:
  Beacon() : KP_PhysicObject(staticClassInfo()) {}
  int updates = 0;
  void update() override { ++updates; }
  void onObjectCreated() override { setEnableHotUpdate(true); }
  void createPhysic(rt::physics::Body&) override {
    auto body =
        std::make_unique<rt::physics::Body>(rt::physics::BodyType::staticBody, rt::physics::Vec2{x(), y()});
    auto shape = rt::physics::Shape::box(20, 20);
    shape->setSensor(true);
    body->addShape(std::move(shape));
    addBody(std::move(body));
  }

 protected:
  void createView() override { createSpriteView(viewtest::kBox); }
};

// A marker with a three-frame clip, which only the game's clip controller advances.
class Lamp : public Marker {
  KOVRA_CLASS("levels.test::Lamp", Marker)
 public:
  KP_ClipView* clip = nullptr;

 protected:
  void createView() override { clip = createClipView(viewtest::kLamp); }
};

class TestMaterial : public KP_SimpleTileMaterial {
 public:
  TestMaterial(std::string name, std::string code)
      : KP_SimpleTileMaterial(std::move(name), std::move(code), true) {
    for (std::uint32_t shape = 1; shape <= 5; ++shape) addTiles(shape, {std::string("Box")});
  }
};

// The layers in the app's order (with one static object layer), a ground and a spikes material,
// and the classes above.
class TestCore : public KP_Core {
 public:
  void registerAssets() override {
    registerLayer(std::make_unique<KP_Layer>("Dynamic_Back", "objects"));
    registerLayer(std::make_unique<KP_Layer>("Static_Back", "sprites"));
    registerLayer(std::make_unique<KP_Layer>("Ground_Front", "material"));
    registerLayer(std::make_unique<KP_Layer>("Spikes", "material", true));
    registerLayer(std::make_unique<KP_Layer>("Blocks", "objects", false, false, true));
    registerLayer(std::make_unique<KP_Layer>("Dynamic_Front", "objects", true));
    registerMaterial(std::make_unique<TestMaterial>("Ground", "A"), "Ground_Front")->physicCbType =
        kGroundType;
    registerMaterial(std::make_unique<TestMaterial>("SpikesMaterial", "D"), "Spikes");
    registerClasses<Crate, Marker, Walker, Beacon, Lamp>();
    KP_Definitions::registerDefinition(viewtest::kBox);  // the common background of the fixtures
  }
};

// Counts the hooks the derived game gets.
class TestGame : public KP_Game {
  KOVRA_CLASS("levels.test::TestGame", KP_Game)
 public:
  std::vector<std::string> journal;
  std::function<void()> onFrame;

 protected:
  void updateGame() override {
    if (onFrame) onFrame();
  }
  void onLevelBuilding() override { journal.push_back("building"); }
  void onLevelBuilt() override { journal.push_back("built"); }
  void onLevelCleared() override { journal.push_back("cleared"); }
};

inline std::unique_ptr<KP_MapOptions> gameMapOptions(std::int32_t cameraMode = 1) {
  auto options = std::make_unique<KP_MapOptions>();
  options->roomCols = 20;
  options->roomRows = 15;
  options->cellSize = 52;
  options->viewPort = rt::Rectangle{0, 0, 1040, 780};
  options->objectsCellSize = KP_Size(1040, 780);
  options->freeScrollMode = cameraMode == 2;
  options->useShapeComposer = true;
  options->cameraMode = cameraMode;
  return options;
}

inline std::string fixture(const std::string& name) {
  return rt::loadTextFile(std::string(KOVRA_FIXTURES) + "/levels/" + name);
}

// Every test starts from an empty world with a new game on the GPU back end, the app's.
class Level : public testing::Test {
 protected:
  explicit Level(bool gpu = true) : backEnd(gpu) {}

  void SetUp() override {
    KP_GameObject::clearIDs();
    KP_Joint::clearIDs();
    KP_WorldStore::releaseParked();
    game = std::make_unique<TestGame>();
    game->constructor(std::make_unique<TestCore>(), gameMapOptions(cameraMode()),
                      std::make_unique<KP_PhysicOptions>(0, 980, 10, 10, 1.0 / 50));
  }
  void TearDown() override {
    game.reset();
    KP_WorldStore::destroyAll();
  }
  virtual std::int32_t cameraMode() const { return 1; }

  KP_Core& core() const { return *game->core(); }
  KP_Camera& camera() const { return *core().camera; }
  KP_Layer& layer(const std::string& name) const { return *core().getLayer(name); }

  // The object of that name among those the level made live.
  template <class T = KP_GameObject>
  T* object(const std::string& name) const {
    for (std::uint32_t id = 1; id < KP_GameObject::lastID(); ++id) {
      KP_GameObject* found = KP_GameObject::getObjectByID(id);
      if (found && found->name() == name) return dynamic_cast<T*>(found);
    }
    return nullptr;
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) rt::FrameHub::main().tick();
  }

  // Bodies in the space other than the game's ground body, by kind.
  int objectBodiesInSpace() const {
    int count = 0;
    for (const rt::physics::Body* body : game->physicSpace->bodies())
      if (body->record().object) ++count;
    return count;
  }
  int tileBodiesInSpace() const {
    int count = 0;
    for (const rt::physics::Body* body : game->physicSpace->bodies())
      if (!body->record().object && body != &game->groundBody()) ++count;
    return count;
  }

  viewtest::BackEnd backEnd;
  std::unique_ptr<TestGame> game;
};

// One room whose object layer holds `count` sibling objects, all in view.
inline std::string wideLevel(int count) {
  std::string objects;
  for (int i = 0; i < count; ++i)
    objects += "<object type='simple_object' className='Marker'><position x='" + std::to_string(i % 1000) +
               "' y='" + std::to_string(i / 1000) + "'/></object>";
  return "<map cols='1' rows='1'><room background='None'><layers><layer name='Dynamic_Front'>" + objects +
         "</layer></layers></room></map>";
}

}  // namespace leveltest
