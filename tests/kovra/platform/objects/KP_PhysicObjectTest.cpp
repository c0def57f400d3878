/*
 * Checks how physics objects own their bodies and joints and how these enter and leave a
 * simulation space. A block is constructed, positioned and given its body in that order, and
 * activate then puts its bodies and joints into the space. Switching physics off, dropping the
 * bodies or destroying the object takes them out again. Destroyed objects and their bodies are
 * parked, so code running inside a step can still read them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kovra/platform/objects/KP_PhysicObject.hpp"
#include "kovra/platform/objects/ObjectTestSupport.hpp"
#include "runtime/physics/PivotJoint.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using worldtest::errorOf;
namespace ph = rt::physics;

// A physics object with one dynamic body (a falling box) or one body with movement off (a
// moving block), tagged for contact listeners.
class Block : public KP_PhysicObject {
  KOVRA_CLASS("game.objects.blocks::Block", KP_PhysicObject)
 public:
  ph::CallbackType tag;
  bool movable = true;
  ph::Body* body = nullptr;

  void createPhysic(ph::Body& groundBody) override {
    (void)groundBody;
    // The body starts at the object's current position, so the position must be set before this
    // runs.
    auto made = std::make_unique<ph::Body>(ph::BodyType::dynamicBody, ph::Vec2{x(), y()});
    made->addShape(ph::Shape::box(20, 20));
    made->addCallbackType(tag);
    // The object takes ownership of the body and the field only refers to it. Passing this as the
    // view records the object itself as what the body moves.
    body = &addBody(std::move(made), this);
    body->setMovable(movable);
  }
  // Without a second argument the body is recorded with its object but with no view.
  void addPart(std::unique_ptr<ph::Body> part) { addBody(std::move(part)); }
  void dropPhysics() { removeAllBodies(); }
};

class PhysicObject : public worldtest::World {
 protected:
  Block* block(double x, double y, bool movable = true, ph::CallbackType tag = {}) {
    Block* b = KP_GameObject::make<Block>();
    b->movable = movable;
    b->tag = tag;
    b->constructor(&layer);
    b->setPosition(x, y);
    b->createPhysic(ground);
    return b;
  }
  // Bodies go in before the joints that connect them.
  void activate(KP_PhysicObject& o) {
    for (const auto& body : o.bodies()) space.addBody(*body);
    for (const auto& joint : o.joints()) space.addConstraint(*joint);
  }

  // The fixture's members outlive TearDown, so the space still exists when the remaining blocks
  // are ended and their bodies leave it.
  ph::Space space{ph::SpaceOptions{{0, 980}, 10, 1.0 / 50}};
  ph::Body ground{ph::BodyType::staticBody};
};

TEST_F(PhysicObject, AddBodyFillsTheUserRecord) {
  Block* b = block(100, 50);
  EXPECT_EQ(b->type, "physic_object");
  EXPECT_TRUE(b->enablePhysics());
  ASSERT_EQ(b->bodies().size(), 1u);
  EXPECT_EQ(b->body->record().object, b);
  EXPECT_EQ(b->body->record().view, b);
  EXPECT_EQ(b->body->position(), (ph::Vec2{100, 50}));
  b->addPart(std::make_unique<ph::Body>());
  EXPECT_EQ(b->bodies()[1]->record().object, b);
  EXPECT_EQ(b->bodies()[1]->record().view, nullptr);
  EXPECT_EQ(errorOf([&] { b->addPart(nullptr); }), "KP_GameObject [block].addBody: the body is null");
}

// The box falls by itself and must keep its velocity, while the mover has movement off and moves
// only by the velocity given to it, so sleep sets that to zero.
TEST_F(PhysicObject, PutToSleepStopsOnlyBodiesThatCannotMoveByThemselves) {
  Block* box = block(0, 0, true);
  Block* mover = block(100, 0, false);
  activate(*box);
  activate(*mover);
  mover->body->setVelocity({60, 0});
  mover->body->setAngularVelocity(1);
  for (int i = 0; i < 5; ++i) space.step();
  const ph::Vec2 falling = box->body->velocity();
  ASSERT_GT(falling.y, 0);

  box->putToSleep();
  mover->putToSleep();
  EXPECT_EQ(box->body->velocity(), falling);
  EXPECT_EQ(mover->body->velocity(), (ph::Vec2{0, 0}));
  EXPECT_EQ(mover->body->angularVelocity(), 0);

  box->dropPhysics();
  EXPECT_TRUE(box->bodies().empty());
  box->putToSleep();  // no bodies: nothing to do
  // Only the mover's body remains: dropping the box's bodies also took them out of the space.
  EXPECT_EQ(space.bodies().size(), 1u);
}

TEST_F(PhysicObject, SwitchingPhysicsOffTakesBodiesAndJointsOutAndOnPutsNothingBack) {
  Block* b = block(0, 0);
  b->addPart(std::make_unique<ph::Body>(ph::BodyType::dynamicBody, ph::Vec2{0, 30}));
  b->bodies()[1]->addShape(ph::Shape::circle(5));
  b->addJoint(std::make_unique<ph::PivotJoint>(*b->bodies()[0], *b->bodies()[1], ph::Vec2{}, ph::Vec2{}));
  activate(*b);
  ASSERT_EQ(space.bodies().size(), 2u);
  ASSERT_EQ(space.constraints().size(), 1u);

  // The object keeps its bodies and joints and only the space loses them. Switching physics on
  // again changes the flag alone, so the space stays empty while the object still has two bodies.
  b->setEnablePhysics(false);
  EXPECT_FALSE(b->enablePhysics());
  EXPECT_TRUE(space.bodies().empty());
  EXPECT_TRUE(space.constraints().empty());
  b->setEnablePhysics(true);
  EXPECT_TRUE(space.bodies().empty());
  EXPECT_EQ(b->bodies().size(), 2u);
  // Also by name, as a level variable.
  EXPECT_TRUE(b->setVariable("enablePhysics", false));
  EXPECT_FALSE(b->enablePhysics());
}

TEST_F(PhysicObject, DestroyingTwiceLeavesTheSpaceOnceAndFreesAtTheSafePoint) {
  Block* b = block(0, 0);
  activate(*b);
  b->destructor();
  EXPECT_TRUE(space.bodies().empty());
  EXPECT_TRUE(b->bodies().empty());
  b->destructor();
  // The second destructor call must not park anything again, or the count would be higher than 2.
  EXPECT_EQ(KP_WorldStore::parkedCount(), 2u);  // the object and its body
  KP_WorldStore::releaseParked();
  EXPECT_EQ(KP_WorldStore::parkedCount(), 0u);
  // Stepping after the release would reach freed memory if the space still referred to the body.
  space.step();
}

TEST_F(PhysicObject, ObjectsDestroyedFromAContactListenerEndSafely) {
  // Two boxes fall onto a floor; the first contact destroys the box that touched and the other
  // one, from inside the step.
  ph::Body floor(ph::BodyType::staticBody, ph::Vec2{0, 40});
  floor.addShape(ph::Shape::box(400, 20));
  ph::CallbackType floorTag;
  floor.addCallbackType(floorTag);
  space.addBody(floor);
  ph::CallbackType boxTag;
  Block* left = block(0, 0, true, boxTag);
  // Starts 200 higher than the left box, so the left one touches the floor first and this one is
  // destroyed in mid-air.
  Block* right = block(60, -200, true, boxTag);
  activate(*left);
  activate(*right);
  int contacts = 0;
  space.listen(ph::ContactEvent::begin, ph::ContactKind::solid, floorTag, boxTag, [&](const ph::Contact& c) {
    ++contacts;
    auto* touched = static_cast<KP_GameObject*>(c.second.record().object);
    ASSERT_EQ(touched, left);
    touched->destructor();
    // Ends an object that takes no part in this contact, so the step must also cope with losing a
    // body it was not reporting.
    right->destructor();
    // The body the listener was handed is still readable after its object ended.
    EXPECT_EQ(c.second.record().object, touched);
    EXPECT_EQ(c.second.position().x, 0);
  });
  for (int i = 0; i < 60 && contacts == 0; ++i) space.step();
  ASSERT_EQ(contacts, 1);
  EXPECT_TRUE(left->destroyed());
  EXPECT_TRUE(right->destroyed());
  EXPECT_EQ(space.bodies(), (std::vector<ph::Body*>{&floor}));
  // The bodies may be freed now that the step has returned. The further steps must run without
  // them and report no new contact.
  KP_WorldStore::releaseParked();
  for (int i = 0; i < 10; ++i) space.step();
  EXPECT_EQ(contacts, 1);
  // The floor is local to this test while the space belongs to the fixture, so it has to leave
  // before it goes out of scope.
  space.removeBody(floor);
}

}  // namespace
