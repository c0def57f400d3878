/*
 * Covers two linked lists that keep their links in different places. KP_ObjectList threads through
 * the objects themselves, so an object can stand in one such list at a time; KP_PointerList links
 * pooled nodes that point at an object, so one object can be filed in many. The tests watch what
 * happens when objects are destroyed, moved or added during a walk, and that a node goes back to
 * the pool once.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kovra/platform/data/KP_ObjectList.hpp"
#include "kovra/platform/data/KP_ObjectPointer.hpp"
#include "kovra/platform/data/KP_PointerList.hpp"
#include "kovra/platform/objects/ObjectTestSupport.hpp"

namespace {

using worldtest::Crate;
using worldtest::crate;
using worldtest::errorOf;

std::vector<std::string> names(const KP_ObjectList& list) {
  std::vector<std::string> found;
  for (KP_GameObject* o = list.firstItem; o; o = o->next()) found.push_back(o->name());
  return found;
}

// The entries are nodes, so the name is one step further away, and a node in a list has to point
// at an object.
std::vector<std::string> names(const KP_PointerList& list) {
  std::vector<std::string> found;
  for (KP_ObjectPointer* p = list.firstItem; p; p = p->next) found.push_back(p->object->name());
  return found;
}

class ObjectLists : public worldtest::World {};

TEST_F(ObjectLists, AnObjectStandsInAtMostOneList) {
  KP_ObjectList dynamicObjects("dynamicObjects");
  KP_ObjectList staticObjects("staticObjects");
  Crate* a = crate(layer, "a");
  Crate* b = crate(layer, "b");
  Crate* c = crate(layer, "c");
  for (Crate* o : {a, b, c}) dynamicObjects.addItem(o);
  EXPECT_EQ(names(dynamicObjects), (std::vector<std::string>{"c", "b", "a"}));

  dynamicObjects.addItem(a);  // a member keeps its place
  EXPECT_EQ(names(dynamicObjects), (std::vector<std::string>{"c", "b", "a"}));

  staticObjects.addItem(b);  // moving takes it out of the other list
  EXPECT_EQ(names(dynamicObjects), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(names(staticObjects), (std::vector<std::string>{"b"}));
  EXPECT_EQ(b->objectList(), &staticObjects);

  dynamicObjects.removeItem(b);  // not a member: both lists stay
  EXPECT_EQ(dynamicObjects.length(), 2u);
  EXPECT_EQ(staticObjects.length(), 1u);

  dynamicObjects.removeItem(c);  // the head
  EXPECT_EQ(names(dynamicObjects), (std::vector<std::string>{"a"}));
  EXPECT_EQ(c->objectList(), nullptr);
  EXPECT_EQ(c->next(), nullptr);

  // Unlike clear(), this only unlinks: the object stays alive and belongs to no list.
  dynamicObjects.removeAll();
  EXPECT_EQ(dynamicObjects.firstItem, nullptr);
  EXPECT_EQ(a->objectList(), nullptr);
  EXPECT_FALSE(a->destroyed());
  EXPECT_EQ(errorOf([&] { dynamicObjects.addItem(nullptr); }), "KP_ObjectList.addItem: the object is null");
}

TEST_F(ObjectLists, ClearDestroysEveryMemberOnceEvenWhenADestructorDestroysTheNext) {
  KP_ObjectList hotObjects("hotObjects");
  Crate* second = crate(layer, "second");
  Crate* first = crate(layer, "first");
  Crate* third = crate(layer, "third");
  hotObjects.addItem(third);
  hotObjects.addItem(second);
  hotObjects.addItem(first);
  int destroyedSeen = 0;
  for (Crate* o : {first, second, third})
    o->addEventListener("kp_destroyObject", [&](rt::Event&) { ++destroyedSeen; });
  // The list runs first, second, third, so this destroys the item the walk would take next. A next
  // pointer saved beforehand would lead to a destroyed object.
  first->onDestroy = [&](Crate&) { second->destructor(); };
  hotObjects.clear();
  EXPECT_EQ(hotObjects.firstItem, nullptr);
  EXPECT_EQ(destroyedSeen, 3);
  for (Crate* o : {first, second, third}) EXPECT_TRUE(o->destroyed());
}

TEST_F(ObjectLists, AnUpdateWalkSurvivesUpdatesThatDestroyOrMoveOtherMembers) {
  KP_ObjectList dynamicObjects("dynamicObjects");
  KP_ObjectList staticObjects("staticObjects");
  std::vector<std::string> journal;
  std::vector<Crate*> crates;  // walked a, b, c, d, e
  // The names go in backwards because addItem puts each one at the front; inserting at the front
  // of the vector as well gives both the order a to e.
  for (const char* n : {"e", "d", "c", "b", "a"}) {
    crates.insert(crates.begin(), crate(layer, n));
    crates.front()->journal = &journal;
    dynamicObjects.addItem(crates.front());
  }
  Crate *a = crates[0], *b = crates[1], *c = crates[2], *d = crates[3];
  a->onUpdate = [&](Crate& self) {
    b->destructor();  // the next one
    self.destructor();
  };
  c->onUpdate = [&](Crate&) {
    staticObjects.addItem(d);            // the next one leaves the list
    Crate* late = crate(layer, "late");  // waits for the next walk
    late->journal = &journal;
    dynamicObjects.addItem(late);
  };
  dynamicObjects.forEachItem([](KP_GameObject* o) { o->update(); });
  // b was destroyed by a, d left for the other list, and late went in at the front after the walk
  // began, so none of the three is updated.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "c", "e"}));
  EXPECT_EQ(names(dynamicObjects), (std::vector<std::string>{"late", "c", "e"}));

  // A walk of the same list started from inside a walk leaves the outer walk's members alone.
  journal.clear();
  bool nested = false;
  c->onUpdate = [&](Crate&) {
    // Lets only the first call start a nested walk; without the flag c would start another one
    // each time and recurse without end.
    if (std::exchange(nested, true)) return;
    dynamicObjects.forEachItem([](KP_GameObject* o) { o->update(); });
  };
  dynamicObjects.forEachItem([](KP_GameObject* o) { o->update(); });
  // The outer walk writes late and c, the nested walk inside c writes late, c and e, and then the
  // outer one resumes with e.
  EXPECT_EQ(journal, (std::vector<std::string>{"late", "c", "late", "c", "e", "e"}));
}

TEST_F(ObjectLists, PointerNodesFileOneObjectInManyListsAndGoBackToThePoolOnce) {
  KP_PointerList cellA, cellB;
  Crate* o = crate(layer, "o");
  // Read before the nodes are taken, since getPointer draws on the pool while it has any.
  const std::size_t pooled = KP_ObjectPointer::poolLength();
  KP_ObjectPointer* inA = o->getPointer();
  KP_ObjectPointer* inB = o->getPointer();
  cellA.addItem(inA);
  cellB.addItem(inB);
  EXPECT_EQ(inA->object, o);
  EXPECT_EQ(inA->list, &cellA);
  EXPECT_EQ(o->pointers().size(), 2u);
  EXPECT_EQ(errorOf([&] { cellB.addItem(inA); }), "KP_PointerList.addItem: the pointer is in another list");

  inA->dispose();
  inA->dispose();
  // Up to two nodes came out of the pool, and two dispose calls on the same node give back one.
  // With 5 pooled before, that is 5 - 2 + 1 = 4; with none, 0 - 0 + 1 = 1.
  EXPECT_EQ(KP_ObjectPointer::poolLength(), pooled - (pooled >= 2 ? 2 : pooled) + 1);
  EXPECT_EQ(cellA.firstItem, nullptr);
  EXPECT_EQ(o->pointers(), (std::vector<KP_ObjectPointer*>{inB}));
  EXPECT_EQ(inA->object, nullptr);
  EXPECT_EQ(errorOf([&] { cellA.addItem(inA); }), "KP_PointerList.addItem: the pointer points at no object");

  o->removePointers();
  EXPECT_TRUE(o->pointers().empty());
  EXPECT_EQ(cellB.firstItem, nullptr);
}

TEST_F(ObjectLists, EmptyingAListLeavesEveryNodeWithItsObjectSoNoneIsHandedOutTwice) {
  KP_Layer sprites("Static_Back", "sprites");
  Crate* a = crate(sprites, "a");
  Crate* b = crate(sprites, "b");
  KP_ObjectPointer* shownA = a->getPointer();
  KP_ObjectPointer* shownB = b->getPointer();
  sprites.objectList->addItem(shownA);
  sprites.objectList->addItem(shownB);
  EXPECT_EQ(names(*sprites.objectList), (std::vector<std::string>{"b", "a"}));
  const std::size_t pooled = KP_ObjectPointer::poolLength();

  sprites.clear();  // a level unload that runs while the objects still live
  EXPECT_EQ(sprites.objectList->length(), 0u);
  // Unlinked nodes stay with their objects instead of going to the pool. Pooling shownA here would
  // let c receive a node that a still lists as its own.
  EXPECT_EQ(KP_ObjectPointer::poolLength(), pooled);
  EXPECT_EQ(shownA->list, nullptr);
  EXPECT_EQ(a->pointers(), (std::vector<KP_ObjectPointer*>{shownA}));

  // The next object to file itself gets a node of its own, not one a still holds.
  Crate* c = crate(sprites, "c");
  KP_ObjectPointer* fresh = c->getPointer();
  EXPECT_NE(fresh, shownA);
  EXPECT_NE(fresh, shownB);
  // Read after c got its node. From here a, b and c hand back one node each, whether through the
  // destructor or removePointers, which makes 3.
  const std::size_t pooledNow = KP_ObjectPointer::poolLength();
  a->destructor();
  b->removePointers();
  c->removePointers();
  EXPECT_EQ(KP_ObjectPointer::poolLength(), pooledNow + 3);
  EXPECT_EQ(shownA->object, nullptr);
}

}  // namespace
