/*
 * Steps small spaces and checks what contact listeners and the bodies' own arbiter lists report
 * about touching pairs. One test adds and removes shapes to watch how a pair's begin and ongoing
 * calls are counted, for solid, sensor and fluid contacts alike. Others compare fluid overlap
 * areas with hand-computed values, and let a falling hero and a squeezed ball reach an overlap and
 * a penetration threshold. Bodies and listeners are set up before stepping, and the listeners
 * write into locals that the test reads afterwards. The y axis points down, so gravity is
 * positive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

// Both flags are written, so solid means neither sensor nor fluid, whatever the shape was before.
void markAs(Shape& shape, ContactKind kind) {
  shape.setSensor(kind == ContactKind::sensor);
  shape.setFluid(kind == ContactKind::fluid);
}

class PairCountTest : public ::testing::TestWithParam<ContactKind> {};

// A probe over a pad that gains a second shape and loses both: the pair begins once, goes on
// while any pair of shapes touches, and begins again only after every one has gone.
TEST_P(PairCountTest, ShapesLeavingOneByOneKeepThePairsCountsRight) {
  const ContactKind kind = GetParam();
  Space space({{0, 980}, 10, 1.0 / 50});
  CallbackType padType, probeType;
  Body pad(BodyType::staticBody, {0, 0});
  pad.addShape(Shape::box(200, 20));
  pad.addCallbackType(padType);
  // The pad's top is at y = -10 and the probe's bottom at -12 + 5 = -7, so they overlap by 3 px. A
  // static and an unmoving kinematic body stay put under gravity, which leaves shape changes as
  // the sole cause of a begin or an end.
  Body probe(BodyType::kinematicBody, {0, -12});
  markAs(probe.addShape(Shape::box(10, 10, {-40, 0})), kind);
  probe.addCallbackType(probeType);
  space.addBody(pad);
  space.addBody(probe);
  int begins = 0, ongoing = 0;
  std::size_t lastCount = 0;
  // The two listeners name the types in opposite orders, so the test also shows that the order
  // does not matter.
  space.listen(ContactEvent::begin, kind, probeType, padType, [&](const Contact&) { ++begins; });
  space.listen(ContactEvent::ongoing, kind, padType, probeType, [&](const Contact& contact) {
    ++ongoing;
    lastCount = contact.arbiters.size();
  });

  space.step();
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(lastCount, 1u);
  // The kind is set before the shape is handed over, because the move leaves this pointer empty.
  auto added = Shape::box(10, 10, {40, 0});
  markAs(*added, kind);
  probe.addShape(std::move(added));  // a second pair of shapes while the bodies touch
  space.step();
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ongoing, 2);
  EXPECT_EQ(lastCount, 2u);
  EXPECT_EQ(probe.arbiters(kind).size(), 2u);  // sensors and fluids too, from our own table
  EXPECT_EQ(pad.contactBodyCount(), 1u);
  // Seen from the probe, the normal points down towards the pad, hence y = +1.
  EXPECT_NEAR(probe.arbiters()[0]->normalFrom(probe).y, 1, 1e-9);

  auto first = probe.removeShape(*probe.shapes()[0]);
  space.step();
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ongoing, 3);
  EXPECT_EQ(lastCount, 1u);

  // Index 0 is now the shape added second, since the first has left the list.
  auto second = probe.removeShape(*probe.shapes()[0]);
  space.step();
  // With no shapes touching the listener is not called at all, so the count stays at 3 instead of
  // a call arriving with an empty list.
  EXPECT_EQ(ongoing, 3);
  EXPECT_TRUE(probe.arbiters().empty());
  EXPECT_EQ(pad.contactBodyCount(), 0u);

  probe.addShape(std::move(second));
  space.step();
  EXPECT_EQ(begins, 2);
  EXPECT_EQ(ongoing, 4);
  EXPECT_EQ(probe.arbiters(kind).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PairCountTest,
                         ::testing::Values(ContactKind::solid, ContactKind::sensor, ContactKind::fluid),
                         [](const auto& info) {
                           return std::string(info.param == ContactKind::solid    ? "solid"
                                              : info.param == ContactKind::sensor ? "sensor"
                                                                                  : "fluid");
                         });

// Shapes come from functions because a unique_ptr cannot be copied along with the case, and a body
// takes ownership of what it is given.
struct OverlapCase {
  const char* name;
  std::function<std::unique_ptr<Shape>()> fluid;  // placed at the origin
  std::function<std::unique_ptr<Shape>()> probe;
  Vec2 at;
  double area;
};

class FluidOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(FluidOverlapTest, TheOverlapAreaReachesListenersAndTheBodysInteractions) {
  const OverlapCase& c = GetParam();
  Space space;
  CallbackType fluidType, probeType;
  Body pool(BodyType::staticBody);
  // The probe's shape stays unmarked: one fluid shape is enough to make the contact a fluid one.
  pool.addShape(c.fluid()).setFluid(true);
  pool.addCallbackType(fluidType);
  Body probe(BodyType::kinematicBody, c.at);
  probe.addShape(c.probe());
  probe.addCallbackType(probeType);
  space.addBody(pool);
  space.addBody(probe);
  // No area is negative, so a listener that is never called fails the final comparison.
  double heard = -1;
  space.listen(ContactEvent::ongoing, ContactKind::fluid, probeType, fluidType, [&](const Contact& contact) {
    ASSERT_EQ(contact.arbiters.size(), 1u);
    heard = contact.arbiters[0]->overlap();
  });
  space.step();
  ASSERT_EQ(probe.arbiters(ContactKind::fluid).size(), 1u);
  // The tolerance is relative, but never tighter than 1e-6: an area of 400 may be off by 4e-4.
  EXPECT_NEAR(probe.arbiters(ContactKind::fluid)[0]->overlap(), c.area, 1e-6 * std::max(1.0, c.area));
  EXPECT_NEAR(heard, c.area, 1e-6 * std::max(1.0, c.area));
}

constexpr double pi = std::numbers::pi;

std::unique_ptr<Shape> spikes() { return Shape::box(52, 26, {26, 13}); }  // the lower half of a cell
std::unique_ptr<Shape> square() { return Shape::box(20, 20); }
std::unique_ptr<Shape> disc() { return Shape::circle(10); }
// A 16 px wide trunk from y = -51 to -11 between two triangles. The lower one ends in a tip at y =
// 1 and has an area of 16 * 12 / 2 = 96.
std::unique_ptr<Shape> hero() {
  const Vec2 points[] = {{-8, -51}, {0, -64}, {8, -51}, {8, -11}, {0, 1}, {-8, -11}};
  return Shape::polygon(points);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FluidOverlapTest,
    ::testing::Values(OverlapCase{"squareCorner", square, square, {10, 10}, 100},
                      OverlapCase{"squareInside", spikes, square, {26, 13}, 400},
                      // The hero's feet 17 px deep: its lower triangle (96) and 5 px of its body.
                      OverlapCase{"heroFeet", spikes, hero, {26, 16}, 96 + 16 * 5},
                      OverlapCase{"heroOnTheBottom", spikes, hero, {26, 25}, 96 + 16 * 14},
                      OverlapCase{"discOnAnEdge", spikes, disc, {26, 0}, 50 * pi},
                      OverlapCase{"discInACorner", spikes, disc, {0, 0}, 25 * pi},
                      OverlapCase{"discInside", spikes, disc, {26, 13.5}, 100 * pi},
                      OverlapCase{
                          "fluidDiscAroundASquare", [] { return Shape::circle(30); }, square, {0, 0}, 400},
                      // Two discs of radius 10 whose centres are 10 apart.
                      OverlapCase{"lens", disc, disc, {10, 0}, 200 * std::acos(0.5) - 5 * std::sqrt(300.0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FluidOverlapTest, AHeroFallingIntoSpikesPassesTheKillingOverlap) {
  Space space({{0, 980}, 10, 1.0 / 50});
  CallbackType spikeType, character;
  Body strip(BodyType::staticBody, {0, 26});
  strip.addShape(Shape::box(520, 26, {0, 13})).setFluid(true);
  strip.addCallbackType(spikeType);
  Body body(BodyType::dynamicBody, {0, -52});
  body.addShape(hero()).setMaterial(Material::make(MaterialPreset::ice));
  // Kept upright, the hero enters tip first and its overlap depends on depth alone: 96 for the
  // triangle, then 16 for each further pixel. Passing 250 takes a tip about 21.6 px below the
  // surface.
  body.setRotatable(false);
  body.addCallbackType(character);
  space.addBody(strip);
  space.addBody(body);
  int frame = 0;
  int killedAt = -1;
  space.listen(ContactEvent::ongoing, ContactKind::fluid, character, spikeType, [&](const Contact& contact) {
    for (const Arbiter* a : contact.arbiters) {
      // The check on killedAt keeps the first frame that passes, and the loop below stops on it.
      if (a->kind() == ContactKind::fluid && a->overlap() > 250 && killedAt < 0) killedAt = frame;
    }
  });
  for (; frame < 60 && killedAt < 0; ++frame) space.step();
  EXPECT_GE(killedAt, 0);
  EXPECT_LT(killedAt, 25);  // about 20 frames of falling, then a frame or two in the spikes
}

// A block that moves by code presses an enemy against a wall: the pair's total penetration,
// summed over the points of the solid contacts, grows past what crushes.
TEST(PenetrationTest, ABlockPressingABallIntoAWallPenetratesItMoreAndMore) {
  Space space({{0, 0}, 10, 1.0 / 50});
  CallbackType blockType, character;
  Body wall(BodyType::staticBody, {100, 0});
  wall.addShape(Shape::box(52, 200, {26, 0}));
  Body block(BodyType::kinematicBody, {-52, -26});
  block.addShape(Shape::box(52, 52, {26, 26}));
  block.addCallbackType(blockType);
  // The ball spans x = 0 to 48, so it starts against the block's right face and 52 px short of the
  // wall's face at x = 100.
  Body ball(BodyType::dynamicBody, {24, 0});
  ball.addShape(Shape::circle(24));
  ball.addCallbackType(character);
  for (Body* b : {&wall, &block, &ball}) space.addBody(*b);
  // This is 2 px a step, so the ball needs about 26 steps to reach the wall. By step 60 the
  // block's face has travelled to x = 120, beyond the wall's face, and the ball has no room left.
  block.setVelocity({100, 0});
  double deepest = 0;
  int calls = 0;
  space.listen(ContactEvent::ongoing, ContactKind::solid, character, blockType, [&](const Contact& contact) {
    ++calls;
    double sum = 0;
    for (const Arbiter* a : contact.arbiters) sum += a->totalPenetration();
    EXPECT_DOUBLE_EQ(contact.totalPenetration(), sum);
    // The maximum is kept because the penetration may shrink again once the ball is squeezed out
    // of the gap.
    deepest = std::max(deepest, contact.totalPenetration());
  });
  for (int i = 0; i < 60; ++i) space.step();
  EXPECT_GT(calls, 10);
  EXPECT_GT(deepest, 5);
}

}  // namespace
}  // namespace rt::physics
