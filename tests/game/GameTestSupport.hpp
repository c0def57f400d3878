#pragma once
// Shared by the gameplay tests: the game built as the app builds it (Core, MapOptions,
// PhysicOptions, GameController) on the headless GPU, with the stand-in art of
// tests/fixtures/game/art baked into an atlas, its bone animations registered, and stand-in
// tile materials for ground ("A") and spikes ("D"). Levels are stepped frame by frame.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Core.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/constants/Layers.hpp"
#include "game/controls/GameController.hpp"
#include "game/gameplay/Game.hpp"
#include "game/gameplay/GameEvent.hpp"
#include "game/gameplay/MapOptions.hpp"
#include "game/gameplay/PhysicOptions.hpp"
#include "game/objects/Hero.hpp"
#include "kovra/platform/animation/KP_AnimationFactory.hpp"
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/objects/KP_Joint.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/files/TextFile.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace gametest {

inline const std::string kGameFixtures = std::string(KOVRA_FIXTURES) + "/game";

// The art a test program plays with: the stand-in library, or the game's own art for a program
// that defines GAMETEST_REAL_ART before including this header.
#ifdef GAMETEST_REAL_ART
inline const std::string kArtManifest = std::string(KOVRA_ASSETS) + "/art/library.xml";
#else
inline const std::string kArtManifest = kGameFixtures + "/play/library.xml";
#endif

// Every art name of the fixture library as a class of the class domain.
inline std::optional<const rt::ClassInfo*> artClass(std::string_view name) {
  static std::deque<std::string> names;
  static std::deque<rt::ClassInfo> classes;
  for (const rt::ClassInfo& c : classes)
    if (c.qualifiedName() == name) return &c;
  if (!rt::ArtLibrary::hasMain() || !rt::ArtLibrary::main().has(name)) return std::nullopt;
  names.emplace_back(name);
  return &classes.emplace_back(names.back(), &rt::Object::staticClassInfo());
}

class FixtureArtLoader : public KP_GpuAssetLoader {
 protected:
  void prepareAtlases() override {
    std::vector<std::string> pictures;
    for (const std::string& name : rt::ArtLibrary::main().names())
      if (rt::ArtLibrary::main().kindOf(name) == rt::ArtLibrary::Kind::Picture) pictures.push_back(name);
    addDynamicAtlas("GameFixture", 1).loadFromArray(pictures);
  }
};

// Bakes the stand-in art once per test program and registers the animations the game plays.
inline void registerGameArt() {
  static bool done = false;
  if (done) return;
  done = true;
  viewtest::Gpu::get().context();
  rt::ArtLibrary::setMain(rt::ArtLibrary::load(kArtManifest));
  KP_BmdAssets::setDomain(&artClass);
  rt::FrameHub::main().setClock(std::make_shared<rt::ManualClock>());
  static FixtureArtLoader loader;
  bool complete = false;
  loader.addEventListener(KP_GpuAssetLoader::COMPLETE, [&](rt::Event&) { complete = true; });
  loader.load();
  for (int i = 0; i < 1000 && !complete; ++i) rt::FrameHub::main().tick();
  ASSERT_TRUE(complete) << "the fixture art did not bake";
  const rt::ArtLibrary& art = rt::ArtLibrary::main();
  KP_AnimationFactory::parseFromMovieClip("hero", *art.make("HeroAnimation"));
  KP_AnimationFactory::parseFromMovieClip("cursor", *art.make("BlockCursor"));
  KP_AnimationFactory::parseFromMovieClip("enemyBlowing", *art.make("EnemyBlowing"));
}

// Ground and spikes of the tests: whole and half cells of plain art; the ground is solid and
// grips like the framework's standard surface, the spikes are a fluid.
class StandInMaterial : public KP_SimpleTileMaterial {
 public:
  StandInMaterial(std::string name, std::string code)
      : KP_SimpleTileMaterial(std::move(name), std::move(code), true) {
    for (std::uint32_t shape = 1; shape <= 5; ++shape) addTiles(shape, {std::string("BlockSprite")});
  }
};

class TestCore : public Core {
 protected:
  void registerMaterials() override {
    auto ground = std::make_unique<StandInMaterial>("GroundFront_1", "A");
    ground->physicCbType = CallbackTypes::GROUND();
    ground->physicMaterial = rt::physics::Material::make();
    registerMaterial(std::move(ground), Layers::GROUND_FRONT);
    auto spikes = std::make_unique<StandInMaterial>("SpikesMaterial", "D");
    spikes->isFluid = true;
    spikes->physicCbType = CallbackTypes::SPIKES();
    registerMaterial(std::move(spikes), Layers::SPIKES);
  }
};

inline std::string levelFile(const std::string& name) {
  return rt::loadTextFile(kGameFixtures + "/levels/" + name);
}

// A game on the GPU stage (its clips step under the game's clip controller) that records the
// gameplay events it sends.
class GameTest : public testing::Test {
 protected:
  void SetUp() override {
    registerGameArt();
    KP_GameObject::clearIDs();
    KP_Joint::clearIDs();
    KP_WorldStore::releaseParked();
    game = std::make_unique<Game>();
    game->constructor(std::make_unique<TestCore>(), std::make_unique<MapOptions>(),
                      std::make_unique<PhysicOptions>());
    auto made = std::make_unique<GameController>();
    controller = made.get();
    game->setController(std::move(made));
    viewtest::Gpu::get().stage().addChild(game->gpuView());
    for (std::string_view type : {GameEvent::START_LEVEL, GameEvent::UPDATE_POWERUPS,
                                  GameEvent::LEVEL_COMPLETE, GameEvent::GAME_OVER})
      game->addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
  }
  void TearDown() override {
    viewtest::Gpu::get().stage().removeChild(game->gpuView());
    game.reset();
    KP_WorldStore::destroyAll();
  }

  void open(const std::string& file, std::int32_t number = 1) {
    game->openLevel(levelFile(file), number);
    game->startGame();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) rt::FrameHub::main().tick();
  }
  // Runs frames until `done` holds, at most `limit`; the frames run.
  int framesUntil(const std::function<bool()>& done, int limit = 600) {
    int run = 0;
    while (!done() && run < limit) {
      frames(1);
      ++run;
    }
    return run;
  }
  int count(std::string_view type) const {
    int n = 0;
    for (const std::string& e : events) n += e == type;
    return n;
  }
  template <class T>
  std::vector<T*> objects() const {
    std::vector<T*> found;
    for (std::uint32_t id = 1; id < KP_GameObject::lastID(); ++id)
      if (auto* o = dynamic_cast<T*>(KP_GameObject::getObjectByID(id)); o && !o->destroyed())
        found.push_back(o);
    return found;
  }
  template <class T>
  T* named(const std::string& name) const {
    for (std::uint32_t id = 1; id < KP_GameObject::lastID(); ++id)
      if (auto* o = dynamic_cast<T*>(KP_GameObject::getObjectByID(id)); o && o->name() == name) return o;
    return nullptr;
  }
  Hero& hero() const {
    Hero* h = game->hero();
    if (!h) throw std::runtime_error("no living hero");
    return *h;
  }

  viewtest::BackEnd backEnd{true};
  std::unique_ptr<Game> game;
  GameController* controller = nullptr;
  std::vector<std::string> events;
};

}  // namespace gametest
