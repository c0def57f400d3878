/*
 * Follows a game object from its two-step construction to its destruction, with its id, cached
 * bounds, typed properties and relationships in between. The constructor step attaches the object
 * to a layer and builds its parts; the destructor undoes that and parks the object in the store,
 * where it stays readable until releaseParked frees it. Ids, the store and the pointer pool are
 * shared by the process, so the World fixture resets the ids and the store around each test, and
 * counts of pooled pointers and owned objects are compared with a number taken beforehand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "kovra/platform/data/KP_ObjectList.hpp"
#include "kovra/platform/data/KP_ObjectPointer.hpp"
#include "kovra/platform/events/KP_Event.hpp"
#include "kovra/platform/objects/KP_JointsList.hpp"
#include "kovra/platform/objects/KP_SpriteObject.hpp"
#include "kovra/platform/objects/KP_Variables.hpp"
#include "kovra/platform/objects/ObjectTestSupport.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

namespace {

using worldtest::Crate;
using worldtest::crate;
using worldtest::errorOf;

class GameObject : public worldtest::World {};

// A given id of 0 asks for the next free one, and lastID is that next free id. In the rows below 0
// takes 1 and moves lastID to 2, 40 moves it to 41, the next 0 takes 41, 7 is below 42 and leaves
// it alone, and the last 0 takes 42.
TEST_F(GameObject, IdsComeFromTheRegistryAndExplicitOnesNeverLowerIt) {
  struct Step {
    std::int32_t given;
    std::int32_t taken;
    std::uint32_t lastIDAfter;
  };
  // Each row sets a new object's id in turn.
  const Step steps[] = {{0, 1, 2}, {40, 40, 41}, {0, 41, 42}, {7, 7, 42}, {0, 42, 43}};
  std::vector<Crate*> made;
  for (const Step& s : steps) {
    Crate* c = crate(layer, "c" + std::to_string(s.given));
    c->setID(s.given);
    made.push_back(c);
    EXPECT_EQ(c->id, s.taken);
    EXPECT_EQ(KP_GameObject::lastID(), s.lastIDAfter);
    EXPECT_EQ(KP_GameObject::getObjectByID(std::uint32_t(s.taken)), c);
  }
  EXPECT_FALSE(KP_GameObject::existObjectID(3));
  EXPECT_EQ(KP_GameObject::getObjectByID(3), nullptr);
  // Removing an id drops only the registry entry; the crate itself lives on. clearIDs also sets
  // the counter back to 1.
  KP_GameObject::removeID(7);
  EXPECT_FALSE(KP_GameObject::existObjectID(7));
  KP_GameObject::clearIDs();
  EXPECT_EQ(KP_GameObject::lastID(), 1u);
  EXPECT_FALSE(KP_GameObject::existObjectID(40));
}

TEST_F(GameObject, DestroyingAnObjectKeepsTheEntryOfTheObjectThatTookItsIdSince) {
  Crate* first = crate(layer, "first");
  Crate* second = crate(layer, "second");
  first->setID(5);
  second->setID(5);
  EXPECT_EQ(KP_GameObject::getObjectByID(5), second);
  // The entry for 5 now points at the second crate, so the first may not remove it: an object
  // gives up an entry only while that entry is still its own.
  first->destructor();
  EXPECT_EQ(KP_GameObject::getObjectByID(5), second);
  second->destructor();
  EXPECT_FALSE(KP_GameObject::existObjectID(5));

  // An object that takes a new id gives up its old entry.
  Crate* moved = crate(layer, "moved");
  moved->setID(8);
  moved->setID(9);
  EXPECT_FALSE(KP_GameObject::existObjectID(8));
  EXPECT_EQ(KP_GameObject::getObjectByID(9), moved);
}

TEST_F(GameObject, TwoStepConstructionBuildsThePartsOnce) {
  // make leaves the object without layer, view or bounds, and the constructor step builds them. A
  // null layer is refused before anything is built, so the same object can still be constructed
  // afterwards.
  Crate* c = KP_GameObject::make<Crate>();
  EXPECT_FALSE(c->constructed());
  EXPECT_EQ(c->bounds, nullptr);
  EXPECT_EQ(errorOf([&] { c->constructor(nullptr); }),
            "KP_GameObject [crate].constructor: the layer is null");

  c->constructor(&layer);
  ASSERT_TRUE(c->constructed());
  EXPECT_EQ(c->layer, &layer);
  EXPECT_EQ(c->viewsBuilt, 1);
  EXPECT_EQ(c->numChildren(), 1u);
  ASSERT_NE(c->bounds, nullptr);
  ASSERT_NE(c->jointsList, nullptr);
  layer.objectList->addItem(c->getPointer());

  KP_Layer other("Blocks", "objects");
  KP_Bounds* bounds = c->bounds;
  KP_JointsList* joints = c->jointsList;
  // A second constructor call only moves the object to another layer. The view, bounds and joints
  // list must stay the same instances, and the pointer already listed in the first layer must be
  // neither doubled nor dropped.
  c->constructor(&other);
  EXPECT_EQ(c->layer, &other);
  EXPECT_EQ(c->viewsBuilt, 1);
  EXPECT_EQ(c->numChildren(), 1u);
  EXPECT_EQ(c->bounds, bounds);
  EXPECT_EQ(c->jointsList, joints);
  EXPECT_EQ(c->pointers().size(), 1u);
  EXPECT_EQ(layer.objectList->length(), 1u);
}

TEST_F(GameObject, DestructorTearsDownEverythingOnceAndSendsDestroyFirst) {
  KP_ObjectList dynamicObjects("dynamicObjects");
  Crate* c = crate(layer, "victim");
  c->setID(3);
  dynamicObjects.addItem(c);
  KP_ObjectPointer* onStage = c->getPointer();
  layer.objectList->addItem(onStage);
  KP_TweenPool* pool = &c->tweenPool();
  KP_Tweener tweener;
  tweener.addPool(pool);
  // Counted after the object has taken its pointer, so the destructor returning that one pointer
  // makes the pool exactly one longer.
  const std::size_t pointersPooled = KP_ObjectPointer::poolLength();

  int heard = 0;
  bool stillListedWhenHeard = false;
  c->addEventListener(KP_Event::DESTROY_OBJECT, [&](rt::Event& e) {
    ++heard;
    EXPECT_EQ(static_cast<KP_Event&>(e).object(), c);
    // The event has to go out before the teardown: listeners still find the object in its list and
    // under its id.
    stillListedWhenHeard = c->objectList() == &dynamicObjects && KP_GameObject::existObjectID(3);
    c->destructor();  // a listener that destroys again changes nothing
  });
  c->destructor();
  c->destructor();

  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(stillListedWhenHeard);
  EXPECT_TRUE(c->destroyed());
  EXPECT_FALSE(c->constructed());
  EXPECT_EQ(dynamicObjects.firstItem, nullptr);
  EXPECT_EQ(c->objectList(), nullptr);
  EXPECT_EQ(layer.objectList->firstItem, nullptr);
  EXPECT_TRUE(c->pointers().empty());
  EXPECT_EQ(KP_ObjectPointer::poolLength(), pointersPooled + 1);
  EXPECT_FALSE(KP_GameObject::existObjectID(3));
  EXPECT_FALSE(pool->hasTweener());
  EXPECT_TRUE(pool->inFreeList());
  EXPECT_FALSE(c->hasTweenPool());
  EXPECT_EQ(c->bounds, nullptr);
  EXPECT_EQ(c->jointsList, nullptr);
  EXPECT_EQ(c->layer, nullptr);
  EXPECT_EQ(c->numChildren(), 0u);
  EXPECT_EQ(c->bmdView(), nullptr);
  // Destruction is final. The object has no layer and no parts, just like a fresh one, but its
  // destroyed state makes the constructor refuse it.
  EXPECT_EQ(errorOf([&] { c->constructor(&layer); }),
            "KP_GameObject [victim].constructor: the object was destroyed");

  // Destroyed objects stay in memory, inert, until the safe point.
  EXPECT_EQ(KP_WorldStore::parkedCount(), 1u);
  KP_WorldStore::releaseParked();
  EXPECT_EQ(KP_WorldStore::parkedCount(), 0u);
}

TEST_F(GameObject, BoundsFollowTheContentBoxOnlyWhenRefreshed) {
  Crate* c = KP_GameObject::make<Crate>();
  // Set before the constructor call, because createView reads dx and dy when it places the box.
  c->dx = -4;
  c->dy = 2;
  c->constructor(&layer);
  struct Case {
    double x, y;
    int left, right, top, bottom, centerX, centerY;
  };
  // setPosition cuts fractions toward zero before the box is added. For (10.7, -3.2) the position
  // is (10, -3), so left is 10 - 4 = 6, right 6 + 20 = 26, top -3 + 2 = -1 and bottom -1 + 10 = 9,
  // with the centre at (16, 4). For (-0.9, 0.9) both cut to 0, which rounding down would turn into
  // -1 for x.
  const Case cases[] = {
      {10.7, -3.2, 6, 26, -1, 9, 16, 4},
      {-0.9, 0.9, -4, 16, 2, 12, 6, 7},
  };
  for (const Case& k : cases) {
    c->setPosition(k.x, k.y);
    EXPECT_EQ(c->x(), std::trunc(k.x));
    EXPECT_EQ(c->y(), std::trunc(k.y));
    const KP_Bounds& b = *c->bounds;
    EXPECT_EQ((std::array{b.left, b.right, b.top, b.bottom, b.centerX, b.centerY}),
              (std::array{k.left, k.right, k.top, k.bottom, k.centerX, k.centerY}))
        << k.x << "," << k.y;
    EXPECT_EQ(c->lastX, std::int32_t(std::trunc(k.x)));
  }
  // Moving the view leaves the cache alone; updateBounds reads the exact position.
  c->setX(100.5);
  EXPECT_EQ(c->bounds->left, -4);
  c->updateBounds();
  EXPECT_EQ(c->bounds->left, 96);
  EXPECT_EQ(c->bounds->right, 116);
  EXPECT_EQ(c->lastX, 100);
  EXPECT_EQ(c->position(), (rt::Point{100.5, 0}));
}

TEST_F(GameObject, MirroringKeepsTheScaleMagnitudeAndRefreshesTheBounds) {
  Crate* c = crate(layer, "mirror", 50, 0);
  c->setScaleX(-0.5);
  struct Case {
    bool flip;
    double scaleX;
  };
  // The setter gives the scale a sign and does not toggle it. Starting at -0.5, asking for a flip
  // keeps -0.5, asking for none gives 0.5 however often it is repeated, and the last row returns
  // to -0.5.
  const Case cases[] = {{true, -0.5}, {false, 0.5}, {false, 0.5}, {true, -0.5}};
  for (const Case& k : cases) {
    c->setFlipH(k.flip);
    EXPECT_EQ(c->flipH(), k.flip);
    EXPECT_EQ(c->scaleX(), k.scaleX);
  }
  // The cached box is the content box in the object's own space (its own scale and mirroring
  // left out) at the whole-pixel position of the refresh.
  c->setX(80.6);
  // The flip is what refreshes the box here: x is 80.6, so left becomes 80 and right 100.
  c->setFlipV(true);
  EXPECT_EQ(c->scaleY(), -1);
  EXPECT_EQ((std::array{c->bounds->left, c->bounds->right, c->bounds->top, c->bounds->bottom}),
            (std::array{80, 100, 0, 10}));
  c->setY(-7);
  // Setting one scale for the object replaces both axes, signs included, so the earlier mirroring
  // is gone. The box still measures 10 in height, from -7 to 3.
  c->setObjectScale(2);
  EXPECT_EQ(c->scaleX(), 2);
  EXPECT_EQ(c->scaleY(), 2);
  EXPECT_EQ((std::array{c->bounds->top, c->bounds->bottom}), (std::array{-7, 3}));
}

TEST_F(GameObject, HotUpdateIsAnnouncedOnEveryAssignmentOnceTheLevelDispatcherIsSet) {
  Crate* c = crate(layer, "hero");
  rt::EventDispatcher level;
  std::vector<bool> heard;
  level.addEventListener(KP_Event::UPDATE_OBJECT, [&](rt::Event& e) {
    EXPECT_EQ(static_cast<KP_Event&>(e).object(), c);
    heard.push_back(c->enableHotUpdate());
  });
  c->setEnableHotUpdate(true);  // before the core set the dispatcher: nothing is sent
  c->globalEvents = &level;
  c->setEnableHotUpdate(true);
  // Assigning the value it already has is announced too, so three assignments after the dispatcher
  // is set give three events.
  c->setEnableHotUpdate(true);
  c->setEnableHotUpdate(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

TEST_F(GameObject, NamesDefaultToTheClassNameInLowerCase) {
  Crate* plain = crate(layer, "");
  EXPECT_EQ(plain->name(), "crate");
  EXPECT_EQ(plain->toString(), "KP_GameObject [crate]");
  plain->setName("Lid");
  EXPECT_EQ(plain->name(), "Lid");

  // The name given to make is the art to show. It is kept as the class name, and the object's own
  // name is its lower-case form.
  auto* grass = KP_GameObject::make<KP_SpriteObject>("Box");
  EXPECT_EQ(grass->className(), "Box");
  EXPECT_EQ(grass->name(), "box");
  EXPECT_EQ(grass->type, "sprite_object");
  EXPECT_TRUE(grass->staticBounds);
  EXPECT_EQ(grass->toString(), "KP_SpriteObject [Box]");
  grass->constructor(&layer);
  ASSERT_NE(grass->spriteView(), nullptr);
  EXPECT_EQ(grass->spriteView()->name(), "Box");
  EXPECT_EQ(grass->numChildren(), 1u);

  // Art the library lacks fails with the picture's own error and leaves nothing half-built.
  auto* ghost = KP_GameObject::make<KP_SpriteObject>("Nowhere");
  // The constructor throws while it builds the picture. Bounds and joints list must be null
  // afterwards, so that no caller takes the object for a finished one.
  const std::string error = errorOf([&] { ghost->constructor(&layer); });
  EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
  EXPECT_FALSE(ghost->constructed());
  EXPECT_EQ(ghost->bounds, nullptr);
  EXPECT_EQ(ghost->jointsList, nullptr);
}

TEST_F(GameObject, LevelVariablesSetPropertiesByNameWithTheirTypes) {
  Crate* c = crate(layer, "crate");
  struct Case {
    const char* name;
    const char* type;
    const char* text;
    bool assigned;
  };
  // The text is first parsed by the type word and then converted to what the property holds. "3.9"
  // becomes 3 for the whole-number priority, the string "0.25" becomes a number for alpha, and the
  // boolean "2" is true because it is not zero. The last two rows fail at different stages:
  // nothingHere parses but names no property, while "colour" is no known type and so yields no
  // value at all.
  const Case cases[] = {
      {"name", "string", "Lid", true},        {"sortingPriority", "number", "3.9", true},
      {"enableUpdate", "boolean", "1", true}, {"x", "number", "12", true},
      {"alpha", "string", "0.25", true},      {"flipH", "boolean", "2", true},
      {"nothingHere", "number", "1", false},  {"name", "colour", "Red", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto value = KP_Variables::parse(k.type, k.text);
    // An unparsed value ends the expression early, so setVariable is not called without one.
    EXPECT_EQ(value && c->setVariable(k.name, *value), k.assigned);
  }
  EXPECT_EQ(c->name(), "Lid");
  EXPECT_EQ(c->sortingPriority, 3u);
  EXPECT_TRUE(c->enableUpdate);
  EXPECT_EQ(c->x(), 12);
  EXPECT_EQ(c->alpha(), 0.25);
  EXPECT_TRUE(c->flipH());
  EXPECT_EQ(c->scaleX(), -1);
  // Text assigned to a text property from a number reads as the number's text.
  EXPECT_TRUE(c->setVariable("name", 1.5));
  EXPECT_EQ(c->name(), "1.5");
}

TEST(Variables, ValueTextsReadByType) {
  struct Case {
    const char* type;
    const char* text;
    std::optional<KP_VariableValue> value;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A boolean is true when its text reads as a number other than zero, so "-3" is true while "yes"
  // and the empty text are false. An empty number is 0, text that is no number gives NaN, and an
  // unknown type word gives no value.
  const Case cases[] = {
      {"string", "Orange", KP_VariableValue(std::string("Orange"))},
      {"boolean", "0", KP_VariableValue(false)},
      {"boolean", "", KP_VariableValue(false)},
      {"boolean", "yes", KP_VariableValue(false)},
      {"boolean", "1", KP_VariableValue(true)},
      {"boolean", "-3", KP_VariableValue(true)},
      {"number", "2.5", KP_VariableValue(2.5)},
      {"number", "", KP_VariableValue(0.0)},
      {"number", "abc", KP_VariableValue(nan)},
      {"int", "3", std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.type) + " " + k.text);
    const auto value = KP_Variables::parse(k.type, k.text);
    ASSERT_EQ(value.has_value(), k.value.has_value());
    if (!value) continue;
    // The held types must match first, since std::get on the wrong one would throw.
    ASSERT_EQ(value->index(), k.value->index());
    if (const double* n = std::get_if<double>(&*value)) {
      const double want = std::get<double>(*k.value);
      // NaN is not equal to itself, so that case needs its own test.
      EXPECT_TRUE(*n == want || (std::isnan(*n) && std::isnan(want)));
    } else {
      EXPECT_EQ(*value, *k.value);
    }
  }
}

TEST_F(GameObject, AnEndedObjectLeavesTheRelationshipsThatListIt) {
  Crate* a = crate(layer, "a");
  Crate* b = crate(layer, "b");
  Crate* c = crate(layer, "c");
  a->addRelationship(b);
  // Adding the same partner twice lists it twice, and its end must remove both entries.
  a->addRelationship(b);
  c->addRelationship(b);
  b->addRelationship(a);
  EXPECT_EQ(a->relationships(), (std::vector<KP_GameObject*>{b, b}));
  b->destructor();
  EXPECT_TRUE(a->relationships().empty());
  EXPECT_TRUE(c->relationships().empty());
  KP_WorldStore::releaseParked();
  // b listed a as well and has been freed by now, so ending a must not reach back into b.
  a->destructor();
  EXPECT_EQ(errorOf([&] { c->addRelationship(nullptr); }),
            "KP_GameObject [c].addRelationship: the object is null");
}

TEST_F(GameObject, AnObjectDestroyedByItsOwnTweenCallbackEndsSafely) {
  KP_Tweener game;
  Crate* c = crate(layer, "coin");
  game.addPool(&c->tweenPool());
  int calls = 0;
  // Both timeouts fall due together, and the first destroys the object that owns the pool while
  // the pool is being run. Whether the second callback still runs is left open, hence the check
  // for at least one call.
  c->tweenPool().addTimeout(2, [&] {
    ++calls;
    c->destructor();
  });
  c->tweenPool().addTimeout(2, [&] { ++calls; });
  for (int frame = 0; frame < 4; ++frame) game.update();
  EXPECT_TRUE(c->destroyed());
  EXPECT_GE(calls, 1);
  EXPECT_FALSE(game.poolList());
  KP_WorldStore::releaseParked();
  // With the object freed, another update would touch dead memory if the tweener still held its
  // pool.
  game.update();
}

TEST_F(GameObject, AdoptionTakesOnlyGameObjectsOnce) {
  EXPECT_EQ(errorOf([] { KP_GameObject::adopt(std::unique_ptr<rt::Object>(new rt::DynamicRecord)); }),
            "KP_GameObject.adopt: [object Object] is not a game object");
  Crate* c = crate(layer, "held");
  EXPECT_TRUE(KP_WorldStore::owns(c));
  // A second owner of a crate the store already holds. The refused adoption must not free it,
  // because c is still used below.
  std::unique_ptr<KP_GameObject> again(c);
  EXPECT_EQ(errorOf([&] { KP_GameObject::adopt(std::move(again)); }),
            "KP_WorldStore.adopt: KP_GameObject [held] is already held");
  again.release();  // still the store's
  c->destructor();
  EXPECT_FALSE(KP_WorldStore::owns(c));
}

TEST_F(GameObject, TheStoreKeepsTheOthersWhateverOrderObjectsEndIn) {
  const std::size_t before = KP_WorldStore::ownedCount();
  std::vector<Crate*> held;
  for (const char* name : {"a", "b", "c", "d"}) held.push_back(crate(layer, name));
  // The first, then the last, then a middle one: each leaves a gap the others must survive.
  for (std::size_t ending : {0u, 3u, 1u}) {
    held[ending]->destructor();
    // Ended crates are parked and can still be read here, so destroyed() and name() work for all
    // four. The parked ones may be freed only after this loop.
    for (std::size_t i = 0; i < held.size(); ++i)
      EXPECT_EQ(KP_WorldStore::owns(held[i]), !held[i]->destroyed()) << held[i]->name();
  }
  // Three of the four have ended, which leaves one more than at the start: held[2], the crate
  // named "c".
  EXPECT_EQ(KP_WorldStore::ownedCount(), before + 1);
  KP_WorldStore::releaseParked();
  EXPECT_FALSE(KP_WorldStore::owns(held[0]));  // freed: asked by address alone
  EXPECT_TRUE(KP_WorldStore::owns(held[2]));
}

}  // namespace
