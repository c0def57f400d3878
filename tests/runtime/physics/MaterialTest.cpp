#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

constexpr double kCell = 52;
constexpr double kFrame = 1.0 / 50;

// The hero's outline, feet at the body's position.
std::unique_ptr<Shape> heroOutline() {
  const Vec2 points[] = {{-8, -51}, {0, -64}, {8, -51}, {8, -11}, {0, 1}, {-8, -11}};
  return Shape::polygon(points);
}

std::unique_ptr<Body> makeBody(std::unique_ptr<Shape> shape, MaterialPreset preset, Vec2 at = {}) {
  auto body = std::make_unique<Body>(BodyType::dynamicBody, at);
  body->addShape(std::move(shape)).setMaterial(Material::make(preset));
  return body;
}

struct MassCase {
  const char* name;
  std::function<std::unique_ptr<Shape>()> shape;
  MaterialPreset preset;
  double mass;
};

class MassScaleTest : public ::testing::TestWithParam<MassCase> {};

TEST_P(MassScaleTest, MassIsDensityInGramsTimesAreaOverAThousand) {
  const MassCase& c = GetParam();
  EXPECT_NEAR(makeBody(c.shape(), c.preset)->mass(), c.mass, 5e-4);
}

INSTANTIATE_TEST_SUITE_P(GameBodies, MassScaleTest,
                         ::testing::Values(MassCase{"heroOfIce", heroOutline, MaterialPreset::ice, 0.756},
                                           MassCase{"enemyBall", [] { return Shape::circle(24); },
                                                    MaterialPreset::standard, 1.8096},
                                           MassCase{"woodenBox", [] { return Shape::box(52, 52); },
                                                    MaterialPreset::wood, 1.8928}),
                         [](const auto& info) { return std::string(info.param.name); });

// A density changed after the shapes were given is read when the body enters a space, each time
// it enters: by the body and by the simulation, which an impulse shows.
TEST(MassScaleTest, ADensityChangedMeanwhileCountsOnEnteringASpace) {
  auto wood = Material::make(MaterialPreset::wood);
  Body box(BodyType::dynamicBody, {0, 0});
  box.addShape(Shape::box(kCell, kCell)).setMaterial(wood);
  Space space({{0, 0}, 10, kFrame});
  for (const double density : {1.4, 0.35}) {
    wood->setDensity(density);
    space.addBody(box);
    const double mass = density * kCell * kCell / Material::gramsPerMass;
    EXPECT_DOUBLE_EQ(box.mass(), mass);
    box.setVelocity({0, 0});
    box.applyImpulse({10, 0});
    EXPECT_DOUBLE_EQ(box.velocity().x, 10 / mass);
    space.removeBody(box);
  }
}

// An impulse at the centre of a body in free flight under the game's gravity and frame.
struct FlightCase {
  const char* name;
  std::function<std::unique_ptr<Shape>()> shape;
  MaterialPreset preset;
  double speedUp;  // the impulse divided by the mass: what the gameplay asks for
  double rise;     // pixels, stepped at 1/50 s
};

class ImpulseFlightTest : public ::testing::TestWithParam<FlightCase> {};

TEST_P(ImpulseFlightTest, ImpulsesOfTheGameRiseAsHighAsTheirSpeedsImply) {
  const FlightCase& c = GetParam();
  Space space({{0, 980}, 10, kFrame});
  auto body = makeBody(c.shape(), c.preset, {0, 0});
  body->setRotatable(false);
  space.addBody(*body);
  body->applyImpulse({0, -body->mass() * c.speedUp});
  EXPECT_NEAR(body->velocity().y, -c.speedUp, 1e-9);
  double highest = 0;
  for (int i = 0; i < 200 && (i == 0 || body->velocity().y < 0); ++i) {
    space.step();
    highest = std::min(highest, body->position().y);
  }
  EXPECT_NEAR(-highest, c.rise, 0.01);
  EXPECT_EQ(space.lastSubsteps(), 1);  // no body here is fast enough for substeps
}

INSTANTIATE_TEST_SUITE_P(GameImpulses, ImpulseFlightTest,
                         ::testing::Values(
                             // The hero's jump: 2.65 cells, over a wall two cells high but not three.
                             FlightCase{"heroJump", heroOutline, MaterialPreset::ice, 510, 137.808},
                             // A spring throws anything at 665 px/s: 4.5 cells.
                             FlightCase{"springOnEnemy", [] { return Shape::circle(24); },
                                        MaterialPreset::standard, 665, 232.288},
                             // An enemy's default hop, 10 * jump 10 on 1.81: a little lift off the ground.
                             FlightCase{"enemyHop", [] { return Shape::circle(24); },
                                        MaterialPreset::standard, 100 / 1.8096, 2.1396}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CombineCase {
  const char* name;
  MaterialPreset a;
  MaterialPreset b;
  double friction;
  double elasticity;
};

class CombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineTest, FrictionIsTheMeanOfDynamicFrictionsAndSandSwallowsBounces) {
  const CombineCase& c = GetParam();
  const Material a(c.a);
  const Material b(c.b);
  EXPECT_NEAR(Material::contactFriction(a, b), c.friction, 1e-12);
  EXPECT_NEAR(Material::contactFriction(b, a), c.friction, 1e-12);
  EXPECT_EQ(Material::contactElasticity(a, b), c.elasticity);
  EXPECT_EQ(Material::contactElasticity(b, a), c.elasticity);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CombineTest,
    ::testing::Values(
        CombineCase{"standard", MaterialPreset::standard, MaterialPreset::standard, 1, 0},
        CombineCase{"iceOnIce", MaterialPreset::ice, MaterialPreset::ice, 0.03, 0.3},
        CombineCase{"rubberOnWood", MaterialPreset::rubber, MaterialPreset::wood, std::sqrt(0.2), 0.8},
        CombineCase{"rubberOnSand", MaterialPreset::rubber, MaterialPreset::sand, std::sqrt(0.45), 0},
        CombineCase{"sandOnSand", MaterialPreset::sand, MaterialPreset::sand, 0.45, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CombineTest, AGripOfSevenOnSevenIsSevenAndOnZeroIsNone) {
  Material hero(MaterialPreset::ice);
  Material ground(MaterialPreset::sand);
  ground.setDynamicFriction(7);
  hero.setDynamicFriction(7);
  EXPECT_NEAR(Material::contactFriction(hero, ground), 7, 1e-12);
  hero.setDynamicFriction(0);
  EXPECT_EQ(Material::contactFriction(hero, ground), 0);
  EXPECT_THROW(hero.setElasticity(NAN), rt::Error);
  EXPECT_THROW(hero.setDynamicFriction(-1), rt::Error);
  EXPECT_THROW(hero.setDensity(0), rt::Error);
}

// A rubber ball dropped from 100 px onto a floor of the given surface: how high it comes back.
double bounceHeight(MaterialPreset floorSurface) {
  Space space({{0, 980}, 10, kFrame});
  Body floor(BodyType::staticBody, {0, 0});
  floor.addShape(Shape::box(400, 40, {0, 20})).setMaterial(Material::make(floorSurface));
  auto ball = makeBody(Shape::circle(10), MaterialPreset::rubber, {0, -110});
  space.addBody(floor);
  space.addBody(*ball);
  bool landed = false;
  double highest = 0;
  for (int i = 0; i < 150; ++i) {
    space.step();
    if (!ball->arbiters().empty()) landed = true;
    if (landed) highest = std::max(highest, -(ball->position().y + 10));
    EXPECT_LT(ball->position().y, 1);  // never pulled into the floor
  }
  EXPECT_TRUE(landed);
  return highest;
}

TEST(CombineTest, RubberBouncesOffWoodAndSticksToSand) {
  EXPECT_GT(bounceHeight(MaterialPreset::wood), 40);
  EXPECT_LT(bounceHeight(MaterialPreset::sand), 2);
}

}  // namespace
}  // namespace rt::physics
