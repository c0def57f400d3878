/*
 * Checks how joints link two game objects, end with them and return to a pool. setObject fills the
 * first end and then the second; only when both are set does each object's joints list gain an
 * axis pointing at its partner. Destroying either object closes the joint, clears both lists and
 * frees its id. The joint registry and pool are shared by the process, so tests dispose of the
 * joints that no object's end will dispose of.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kovra/platform/objects/KP_Joint.hpp"
#include "kovra/platform/objects/KP_JointAxis.hpp"
#include "kovra/platform/objects/KP_JointsList.hpp"
#include "kovra/platform/objects/ObjectTestSupport.hpp"

namespace {

using worldtest::Crate;
using worldtest::errorOf;

class Joint : public worldtest::World {
 protected:
  Crate* load(std::int32_t id) {
    Crate* c = worldtest::crate(layer, "o" + std::to_string(id));
    c->setID(id);
    return c;
  }
  // How a level load builds a joint from an object's entry (joint id, partner id).
  static void name(KP_GameObject* object, std::uint32_t jointID, std::uint32_t partnerID) {
    KP_Joint* joint = KP_Joint::getJointByID(jointID);
    if (!joint) {
      joint = KP_Joint::create();
      joint->setID(std::int32_t(jointID));
      // The partner goes in before the object, so an already loaded partner becomes the joint's
      // first object. If it is not loaded yet, the joint waits half made for the partner's own
      // entry to name it.
      if (KP_GameObject* partner = KP_GameObject::getObjectByID(partnerID)) joint->setObject(partner);
    }
    joint->setObject(object);
  }
  static std::vector<KP_GameObject*> partners(const KP_GameObject* o) {
    std::vector<KP_GameObject*> found;
    for (KP_JointAxis* a = o->jointsList->firstItem; a; a = a->next) found.push_back(a->object);
    return found;
  }
};

TEST_F(Joint, AJointCompletesWhicheverObjectNamesItsLoadedPartner) {
  struct Case {
    const char* what;
    bool firstNames, secondNames, secondLoadsFirst;
    bool complete;
    int firstID;  // the joint's first object
  };
  // With both naming it, object 1 creates the joint alone and object 2 finds it by id and
  // completes it. In the second row object 2 creates it, finds 1 loaded and puts it first. In the
  // third row object 2 is loaded before 1 names it, so 2 comes first. In the last row 2 is not
  // loaded when 1 names it and never names the joint itself, so it stays half made.
  const Case cases[] = {
      {"both name the joint", true, true, false, true, 1},
      {"the later object names the earlier", false, true, false, true, 1},
      {"the partner was loaded first", true, false, true, true, 2},
      {"the partner never names it", true, false, false, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    KP_GameObject::clearIDs();
    KP_Joint::clearIDs();
    Crate* one = nullptr;
    Crate* two = nullptr;
    if (k.secondLoadsFirst) {
      two = load(2);
      one = load(1);
      if (k.firstNames) name(one, 5, 2);
    } else {
      one = load(1);
      if (k.firstNames) name(one, 5, 2);
      two = load(2);
      if (k.secondNames) name(two, 5, 1);
    }
    KP_Joint* joint = KP_Joint::getJointByID(5);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->complete(), k.complete);
    EXPECT_EQ(joint->firstObject->id, k.firstID);
    if (k.complete) {
      Crate* first = k.firstID == 1 ? one : two;
      Crate* second = first == one ? two : one;
      EXPECT_EQ(joint->secondObject, second);
      EXPECT_EQ(partners(first), (std::vector<KP_GameObject*>{second}));
      EXPECT_EQ(partners(second), (std::vector<KP_GameObject*>{first}));
      // Completing the joint also enters the second object among the first one's relationships.
      EXPECT_EQ(first->relationships(), (std::vector<KP_GameObject*>{second}));
    } else {
      // Half made: registered, in no object's list.
      EXPECT_TRUE(partners(one).empty());
      EXPECT_TRUE(one->relationships().empty());
    }
    // Ends this row's crates, since the next row loads the same ids again.
    KP_WorldStore::destroyAll();
  }
}

TEST_F(Joint, DestroyingEitherObjectClosesTheJointOnceBeforeItIsPooled) {
  Crate* one = load(1);
  Crate* two = load(2);
  name(one, 5, 2);
  KP_Joint* joint = KP_Joint::getJointByID(5);
  int closes = 0;
  KP_Joint* handedOutMeanwhile = nullptr;
  // The listener asks the pool for a joint in the middle of the close. Getting this same joint
  // back would mean it was being reused while still closing.
  joint->addEventListener("close", [&](rt::Event&) {
    ++closes;
    // While "close" is heard the joint is not back in the pool yet.
    handedOutMeanwhile = KP_Joint::create();
  });
  one->destructor();
  EXPECT_EQ(closes, 1);
  EXPECT_NE(handedOutMeanwhile, joint);
  EXPECT_EQ(two->jointsList->firstItem, nullptr);
  EXPECT_FALSE(KP_Joint::existJointID(5));
  EXPECT_EQ(joint->firstObject, nullptr);
  EXPECT_EQ(joint->firstAxis, nullptr);
  two->destructor();
  // The joint is closed already, so neither the partner's end nor another dispose may send "close"
  // again.
  joint->dispose();
  EXPECT_EQ(closes, 1);
  // The pooled joint comes back without the listener of its last use.
  KP_Joint* reused = KP_Joint::create();
  EXPECT_EQ(reused, joint);
  reused->dispose();
  EXPECT_EQ(closes, 1);
  handedOutMeanwhile->dispose();
}

TEST_F(Joint, RegistryIdsAndBadLinks) {
  KP_Joint* zero = KP_Joint::create();
  // For joints 0 is an ordinary id, unlike for game objects, where it asks for a free one. It
  // raises lastID to 1, which generateID then hands out.
  zero->setID(0);
  EXPECT_EQ(KP_Joint::getJointByID(0), zero);
  EXPECT_EQ(KP_Joint::lastID(), 1u);
  KP_Joint* next = KP_Joint::create();
  next->generateID();
  EXPECT_EQ(next->id, 1);
  EXPECT_EQ(KP_Joint::lastID(), 2u);
  EXPECT_EQ(KP_Joint::getAllJoints().size(), 2u);

  // A joint whose id passed to another keeps the other's entry when it ends.
  KP_Joint* taker = KP_Joint::create();
  taker->setID(1);
  // The entry for 1 belongs to the taker by now, so ending the former holder must leave it in
  // place.
  next->dispose();
  EXPECT_EQ(KP_Joint::getJointByID(1), taker);

  Crate* a = load(1);
  Crate* b = load(2);
  Crate* c = load(3);
  taker->setObject(a);
  taker->setObject(b);
  EXPECT_EQ(errorOf([&] { taker->setObject(c); }),
            "KP_Joint 1 links two objects already; it cannot take KP_GameObject [o3]");
  EXPECT_EQ(errorOf([&] { zero->setObject(nullptr); }), "KP_Joint 0.setObject: the object is null");
  KP_JointAxis* linked = a->jointsList->firstItem;
  // An axis can be in one list at a time. Adding it to a second is an error, while removing it
  // from a list it is not in is ignored.
  EXPECT_EQ(errorOf([&] { c->jointsList->addAxis(linked); }),
            "KP_JointsList.addAxis: the joint end is in a list already");
  c->jointsList->removeAxis(linked);  // not its list: nothing happens
  EXPECT_EQ(a->jointsList->firstItem, linked);

  // This empties the registry but does not end the joints, so both are still disposed of below.
  KP_Joint::clearIDs();
  EXPECT_TRUE(KP_Joint::getAllJoints().empty());
  EXPECT_EQ(KP_Joint::lastID(), 1u);
  zero->dispose();
  taker->dispose();
}

}  // namespace
