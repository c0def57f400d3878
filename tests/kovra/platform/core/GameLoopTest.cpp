/*
 * Runs whole levels through the frame hub and checks what one frame does, in which order, and what
 * remains after a pause, a restart, a clear or a destruction in the middle of a frame. The tests
 * tick the frames by hand and look into the loop through hooks on the game, its walkers, the
 * tweener and the physics space. Where a run is repeated, positions, pool counts and heap use are
 * compared between the runs. The last test binds a recording controller to the same kind of game.
 */
#include <malloc.h>

#include <cmath>
#include <map>

#include "kovra/platform/core/KP_GameController.hpp"
#include "kovra/platform/core/LevelTestSupport.hpp"
#include "kovra/platform/data/KP_CellBounds.hpp"
#include "kovra/platform/data/KP_ObjectPointer.hpp"
#include "kovra/platform/display/objects/KP_GpuContainer.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/map/KP_LevelSettings.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That query has its
// own nested #if because a preprocessor without __has_feature could not parse it in the same
// condition.
#define KOVRA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVRA_UNDER_ASAN 1
#endif
#endif

namespace {

using leveltest::Crate;
using leveltest::Marker;
using leveltest::Walker;

using Positions = std::map<std::string, std::pair<double, double>>;

class GameLoop : public leveltest::Level {
 protected:
  // A name with no live object gets NaN for both coordinates. NaN never equals itself, so two
  // snapshots that both lack the object still compare as different, and a vanished object cannot
  // pass as an unmoved one.
  Positions positions(std::initializer_list<const char*> names) const {
    Positions at;
    for (const char* name : names) {
      KP_GameObject* o = object(name);
      at[name] = o ? std::pair{o->x(), o->y()} : std::pair{double(NAN), double(NAN)};
    }
    return at;
  }
  // Three walkers in the play room of a one-room level, listed in update order (the newest
  // shown first).
  std::vector<Walker*> openWalkers() {
    // The walkers are given no step, so they keep the default of 0 and stay in place while their
    // updates are counted.
    game->openLevel(R"(<map cols="1" rows="1"><room background="None"><layers><layer name="Dynamic_Front">
        <object type="simple_object" className="Walker" name="a"><position x="100" y="100"/></object>
        <object type="simple_object" className="Walker" name="b"><position x="200" y="100"/></object>
        <object type="simple_object" className="Walker" name="c"><position x="300" y="100"/></object>
      </layer></layers></room></map>)",
                    1);
    std::vector<Walker*> walkers;
    // The list is walked in the order the frame uses, so a hook on walkers[0] runs before the
    // other two update.
    for (KP_GameObject* o = game->dynamicObjects.firstItem; o; o = o->next())
      walkers.push_back(dynamic_cast<Walker*>(o));
    return walkers;
  }
};

TEST_F(GameLoop, ALevelRunsFrameByFrameAndTheSameRunGivesTheSamePositions) {
  // At 1/50 s a step, 300 frames make six seconds, enough for every crate to land and come to
  // rest.
  const auto run = [&] {
    game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
    game->startGame();
    frames(300);
    return positions({"crate", "walker", "far", "below", "marker"});
  };
  const Positions first = run();
  EXPECT_EQ(game->frameCount(), 300u);
  // The crate fell onto the floor of its room (its top at row 14, y 780 + 14 * 52), the walker
  // walked 300 pixels, the crates off stage fell onto their own floors.
  EXPECT_NEAR(first.at("crate").second, 780 + 728 - 20, 1.0);
  EXPECT_NEAR(first.at("crate").first, 1140, 0.5);
  // Compared exactly, unlike the crates: the walker is moved by whole pixels in its update and not
  // by the physics solver.
  EXPECT_EQ(first.at("walker"), (std::pair<double, double>{1340 + 300, 1480}));
  // A crate's position is its centre, 20 above the floor it rests on: 728 - 20 = 708 in the top
  // row of rooms and 1560 + 708 = 2268 in the bottom row.
  EXPECT_NEAR(first.at("far").second, 728 - 20, 1.0);
  EXPECT_NEAR(first.at("below").second, 1560 + 728 - 20, 1.0);
  EXPECT_EQ(first.at("marker"), (std::pair<double, double>{1540, 1180}));
  EXPECT_EQ(object<leveltest::Beacon>("beacon")->updates, 300);
  // The crate's view follows its body, its cached bounds only when they are refreshed.
  EXPECT_EQ(object<Crate>("crate")->y(), object<Crate>("crate")->body().position().y);

  game->clear();
  // The comparison has no tolerance: a level opened after a clear must repeat the first run to the
  // last bit of each coordinate.
  EXPECT_EQ(run(), first);
}

TEST_F(GameLoop, AFrameRunsTheGameTheObjectsThePhysicsTheCameraTheClipsAndTheTweenerInThatOrder) {
  std::vector<std::string> order;
  std::vector<Walker*> walkers = openWalkers();
  game->onFrame = [&] { order.push_back("game"); };
  walkers[0]->onUpdate = [&](Walker&) {
    // The step count places each entry relative to the physics step. In the first frame the object
    // reads 0 and the tween reads 1, so the step was taken between them.
    order.push_back("object@" + std::to_string(game->physicSpace->stepCount()));
  };
  game->tweener->addEnterFrame(
      10, [&] { order.push_back("tween@" + std::to_string(game->physicSpace->stepCount())); });
  game->startGame();
  frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"game", "object@0", "tween@1", "game", "object@1", "tween@2"}));
}

TEST_F(GameLoop, APausedGameStepsNothingUntilItIsStartedAgain) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  int timeouts = 0;
  // Due after five running frames: three pass before the pause and two after it. If the ten paused
  // ticks counted, it would have fired by the time the pause is checked.
  game->tweener->addTimeout(5, [&] { ++timeouts; });
  game->startGame();
  frames(3);
  game->pauseGame();
  const Positions paused = positions({"crate", "walker"});
  frames(10);
  EXPECT_EQ(positions({"crate", "walker"}), paused);
  EXPECT_EQ(game->physicSpace->stepCount(), 3u);
  EXPECT_EQ(timeouts, 0);
  game->startGame();
  frames(2);
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(game->frameCount(), 5u);
}

TEST_F(GameLoop, ClipsOfTheLevelAdvanceOneFrameWithEachRunningFrame) {
  viewtest::Gpu::get().stage().addChild(game->gpuView());  // clips find their controller on a stage
  game->openLevel(R"(<map cols="1" rows="1"><room background="None"><layers><layer name="Dynamic_Front">
      <object type="simple_object" className="Lamp" name="lamp"/></layer></layers></room></map>)",
                  1);
  auto* lamp = object<leveltest::Lamp>("lamp");
  ASSERT_NE(lamp, nullptr);
  game->startGame();
  std::vector<std::uint32_t> seen;
  for (int i = 0; i < 5; ++i) {
    // One frame at a time, so that the clip is read after each step; the fourth reading shows it
    // wrap from 3 back to 1.
    frames(1);
    seen.push_back(lamp->clip->currentFrame());
  }
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 3, 1, 2}));  // the first step plays frame 1
  game->pauseGame();
  frames(2);
  EXPECT_EQ(lamp->clip->currentFrame(), 2u);
  game->clear();
  // The stage is not the game's own, so the view is taken off it before TearDown destroys the
  // game.
  viewtest::Gpu::get().stage().removeChild(game->gpuView());
}

TEST_F(GameLoop, TheUpdateWalkGoesOnWhenAnUpdateDestroysTheNextObject) {
  std::vector<Walker*> walkers = openWalkers();
  ASSERT_EQ(walkers.size(), 3u);
  walkers[0]->onUpdate = [&](Walker& self) {
    // Limited to the first update, because in the second frame next() is walkers[2], which has to
    // live on. walkers[1] is not read again after this.
    if (self.updates == 1) self.next()->destructor();
  };
  game->startGame();
  frames(1);
  EXPECT_EQ(walkers[0]->updates, 1);
  EXPECT_EQ(walkers[2]->updates, 1);  // the walk did not stop at the destroyed one
  frames(1);
  EXPECT_EQ(walkers[2]->updates, 2);
  EXPECT_EQ(game->dynamicObjects.length(), 2u);
}

TEST_F(GameLoop, ObjectsMayEndInTheirOwnUpdateInAPhysicsListenerOrInATween) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  Walker* walker = object<Walker>("walker");
  walker->onUpdate = [](Walker& self) {
    // Walker::update calls this hook last, so it uses no field of the object after the end.
    if (self.updates == 3) self.destructor();
  };
  // Whatever crate first touches ground ends in the listener, inside the physics step.
  std::vector<std::string> ended;
  rt::physics::Listener landing = game->physicSpace->listen(
      rt::physics::ContactEvent::begin, rt::physics::ContactKind::solid, leveltest::kCrateType,
      leveltest::kGroundType, [&](const rt::physics::Contact& contact) {
        auto* crate = dynamic_cast<KP_GameObject*>(contact.first.record().object);
        // A crate can begin contact with more than one ground body, so one that has ended already
        // is skipped, not destroyed again.
        if (!crate || crate->destroyed()) return;
        ended.push_back(crate->name());
        crate->destructor();
      });
  KP_GameObject* marker = object("marker");
  // The marker is captured as a plain pointer, which holds because nothing else in this test ends
  // it before the timeout.
  game->tweener->addTimeout(4, [marker] { marker->destructor(); });
  game->startGame();
  frames(120);
  // The listener refers to the local vector, while the space lives on until TearDown.
  landing.remove();
  EXPECT_TRUE(std::find(ended.begin(), ended.end(), "crate") != ended.end());
  EXPECT_TRUE(std::find(ended.begin(), ended.end(), "far") != ended.end());
  EXPECT_TRUE(std::find(ended.begin(), ended.end(), "below") != ended.end());
  for (const char* name : {"walker", "marker", "crate", "far", "below"})
    EXPECT_EQ(object(name), nullptr) << name;
  EXPECT_EQ(objectBodiesInSpace(), 1);  // the beacon's
  EXPECT_EQ(game->physicObjects.length(), 0u);
  // Nothing is asserted after these: they walk the lists and step the space once more, where a
  // leftover reference to an ended object would show.
  frames(10);
}

TEST_F(GameLoop, RebuildingTheLevelFromInsideAFrameSkipsTheRestOfThatFrame) {
  std::vector<Walker*> walkers = openWalkers();
  int frameStarts = 0;
  game->onFrame = [&] { ++frameStarts; };
  walkers[0]->onUpdate = [&](Walker& self) {
    // The rebuilt walkers carry no hook, so the restart happens once. Frames 1 and 3 each take a
    // step and frame 2 breaks off before its own, which gives the count of 2 below.
    if (self.updates == 2) game->restartLevel();
  };
  game->startGame();
  frames(3);
  EXPECT_EQ(frameStarts, 3);
  EXPECT_EQ(game->physicSpace->stepCount(), 2u);  // the frame of the rebuild took no step
  EXPECT_TRUE(game->levelLoaded());
  EXPECT_EQ(game->dynamicObjects.length(), 3u);
  // Each build clears first, even the very first one, when no level was open.
  EXPECT_EQ(game->journal,
            (std::vector<std::string>{"cleared", "building", "built", "cleared", "building", "built"}));
}

TEST_F(GameLoop, OpeningOrClearingALevelInsideThePhysicsStepIsRefused) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  std::string refused;
  rt::physics::Listener landing = game->physicSpace->listen(
      rt::physics::ContactEvent::begin, rt::physics::ContactKind::solid, leveltest::kCrateType,
      leveltest::kGroundType, [&](const rt::physics::Contact&) {
        // Only the first landing tries the restart; later contacts would just repeat the error.
        if (!refused.empty()) return;
        // Caught inside the listener, so that the exception does not unwind through the running
        // physics step.
        try {
          game->restartLevel();
        } catch (const KP_Error& e) {
          refused = e.what();
        }
      });
  game->startGame();
  frames(60);
  landing.remove();
  EXPECT_EQ(refused, "KP_Game.restartLevel: not allowed while the physics space steps");
  EXPECT_TRUE(game->levelLoaded());
}

TEST_F(GameLoop, ClearingLeavesOnlyWhatLivesForTheWholeGame) {
  game->clear();  // before any level: harmless
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  game->startGame();
  frames(30);
  game->clear();
  EXPECT_FALSE(game->running());
  EXPECT_FALSE(game->levelLoaded());
  EXPECT_EQ(game->physicSpace->bodies(), std::vector<rt::physics::Body*>{&game->groundBody()});
  EXPECT_TRUE(game->physicSpace->constraints().empty());
  EXPECT_EQ(KP_WorldStore::ownedCount(), 0u);
  EXPECT_EQ(KP_WorldStore::parkedCount(), 0u);
  // A pool's size equals the number it ever made only when each object handed out has come back.
  EXPECT_EQ(KP_Tile::pool().madeCount(), KP_Tile::pool().size());
  EXPECT_EQ(KP_Room::pool().madeCount(), KP_Room::pool().size());
  EXPECT_EQ(KP_ObjectPointer::pool().madeCount(), KP_ObjectPointer::pool().size());
  EXPECT_TRUE(core().map->rooms.empty());
  EXPECT_TRUE(core().levelSettings->values().empty());
  EXPECT_EQ(camera().view->commonBackground(), nullptr);
  // The camera position is unset, which is stored as NaN and therefore needs isnan, not a
  // comparison.
  EXPECT_TRUE(std::isnan(camera().view->cameraX()));
  for (KP_Layer* l : camera().layers()) EXPECT_EQ(l->gpuContainer()->numChildren(), 0u) << l->name;
  EXPECT_TRUE(game->tweener->isEmpty());
  game->clear();  // twice: harmless
  frames(2);
  // The two ticks after the clear are not counted, because the game no longer runs.
  EXPECT_EQ(game->frameCount(), 30u);
}

TEST_F(GameLoop, RestartingBuildsTheLevelAgainFromItsStartAndKeepsTheLoopRunning) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  const Positions start = positions({"crate", "walker", "below"});
  int pending = 0;
  // 40 frames run before the restart and 100 after it, so this timeout would come due if it
  // survived the rebuild.
  game->tweener->addTimeout(100, [&] { ++pending; });
  game->startGame();
  frames(40);
  game->restartLevel();
  EXPECT_TRUE(game->running());
  EXPECT_EQ(positions({"crate", "walker", "below"}), start);
  EXPECT_EQ(core().liveObjectCount(), 11u);
  frames(100);
  EXPECT_EQ(pending, 0);  // the old level's timeouts went with it
}

TEST_F(GameLoop, FiftyOpenRunClearCyclesDoNotGrow) {
  struct Counts {
    std::size_t tiles, rooms, pointers, bounds, cellBounds, tweenPools, containers, sprites;
    bool operator==(const Counts&) const = default;
  };
  // These counts grow only when a pool has to make a new object, so equal counts mean that later
  // cycles ran on reused ones.
  const auto made = [] {
    return Counts{KP_Tile::pool().madeCount(),          KP_Room::pool().madeCount(),
                  KP_ObjectPointer::pool().madeCount(), KP_Bounds::pool().madeCount(),
                  KP_CellBounds::pool().madeCount(),    KP_TweenPool::pool().madeCount(),
                  KP_GpuContainer::pool().madeCount(),  KP_GpuSprite::pool().madeCount()};
  };
  const std::string level = leveltest::fixture("grid3x3.xml");
  const auto cycle = [&] {
    game->openLevel(level, 3);
    object("walker")->enableTweener = true;  // a tween pool taken and given back each cycle
    object("walker")->tweenPool().addTimeout(5, [] {});
    game->startGame();
    frames(20);
    game->clear();
    EXPECT_EQ(KP_WorldStore::ownedCount(), 0u);
    EXPECT_EQ(core().liveObjectCount(), 0u);
  };
  // The first cycles fill the pools and other storage that is kept for reuse; the baseline is
  // taken after them, and 47 more make the fifty.
  for (int i = 0; i < 3; ++i) cycle();
  const Counts settled = made();
  // uordblks is glibc's count of heap bytes in use. AddressSanitizer replaces the allocator, so
  // the figure is compared only in builds without it.
  const std::size_t heapBefore = mallinfo2().uordblks;
  for (int i = 0; i < 47; ++i) cycle();
  EXPECT_EQ(made(), settled);
#ifndef KOVRA_UNDER_ASAN
  const std::size_t heapAfter = mallinfo2().uordblks;
  // 64 KiB over 47 cycles allows about 1.4 KiB each, so a larger steady leak fails.
  EXPECT_LT(heapAfter, heapBefore + 64 * 1024) << heapBefore << " -> " << heapAfter;
#else
  (void)heapBefore;
#endif
}

class RecordingController : public KP_GameController {
 public:
  std::vector<std::string>* journal = nullptr;
  // Records whether the game was already bound when the hook ran.
  void onConnected() override { journal->push_back(getGameObject() ? "connected" : "no game"); }
  void addMobileEvents() override { journal->push_back("mobile"); }
  void addStandardEvents() override { journal->push_back("standard"); }
};

TEST_F(GameLoop, TheControllerIsBoundThenStartedOnTheActiveBackEnd) {
  std::vector<std::string> journal;
  auto controller = std::make_unique<RecordingController>();
  // Has to be set before the hand-over: setController calls onConnected, which writes through this
  // pointer.
  controller->journal = &journal;
  game->setController(std::move(controller));
  EXPECT_EQ(journal, (std::vector<std::string>{"connected"}));
  viewtest::Gpu::get().stage().addChild(game->gpuView());
  // The fixture runs on the GPU back end, so arrival on the stage calls the mobile hook and not
  // the standard one.
  EXPECT_EQ(journal, (std::vector<std::string>{"connected", "mobile"}));
  viewtest::Gpu::get().stage().removeChild(game->gpuView());
}

}  // namespace
