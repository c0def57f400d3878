// 300 boxes and balls dropped into a composed basin, 600 steps: through the bridge with contact
// listeners registered, against the same scene built and stepped with Chipmunk's own calls.
#include <benchmark/benchmark.h>
#include <chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/ConvexDecomposition.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using rt::physics::Vec2;

constexpr int kBodies = 300;
constexpr int kSteps = 600;
// At this step the 600 steps simulate 12 seconds.
constexpr double kStep = 1.0 / 50;
constexpr double kCell = 52;
// The box side equals the ball's diameter, so both kinds fit the same spacing in spots.
constexpr double kBox = 24;
constexpr double kRadius = 12;

// A basin as the map's shape composer would outline it: two walls and a floor with a raised
// slab that has half-cell slopes, in cells.
std::vector<Vec2> basinOutline() {
  // Gravity is positive in y, so y grows downwards: the walls start at 0, the floor's surface is
  // at 8 and the slab's top at 7.5. The ring is concave, so both scenes pass it through
  // decomposeConvex before making polygons.
  const Vec2 cells[] = {{0, 0}, {1, 0},  {1, 8},  {5, 8},  {6, 7.5}, {8, 7.5},
                        {9, 8}, {19, 8}, {19, 0}, {20, 0}, {20, 10}, {0, 10}};
  std::vector<Vec2> outline;
  for (const Vec2& c : cells) outline.push_back(c * kCell);
  return outline;
}

struct Spot {
  Vec2 at;
  bool ball;
};

std::vector<Spot> spots() {
  std::vector<Spot> result;
  for (int i = 0; i < kBodies; ++i) {
    const int col = i % 20;
    const int row = i / 20;
    // Fifteen rows of twenty, 44 apart and so clear of each other at a size of 24, with odd rows
    // shifted by 7. The first body is at (82, 380) and the last at (918, -236), above the wall
    // tops. With twenty to a row, adding row to i alternates balls and boxes both across and down,
    // 150 of each.
    result.push_back({{kCell + 30 + col * 44 + (row % 2) * 7, 380 - row * 44.0}, (i + row) % 2 == 0});
  }
  return result;
}

// RawScene has to hand Chipmunk a mass for each body, so it takes area times the standard
// material's density through the bridge's own massOf.
double boxMass() {
  return rt::physics::Material::massOf(rt::physics::Material::standard().density(), kBox * kBox);
}
double ballMass() {
  return rt::physics::Material::massOf(rt::physics::Material::standard().density(), M_PI * kRadius * kRadius);
}

struct BridgeScene {
  // Gravity, iterations and step are the values RawScene uses, and they must be changed in both
  // places to keep the comparison fair. Declared before bodies, the space is destroyed after them.
  rt::physics::Space space{{{0, 980}, 10, kStep}};
  std::vector<std::unique_ptr<rt::physics::Body>> bodies;
  rt::physics::CallbackType ground, box, ball;
  int events = 0;

  BridgeScene() {
    using namespace rt::physics;
    auto floor = std::make_unique<Body>(BodyType::staticBody);
    for (const auto& piece : decomposeConvex(basinOutline())) floor->addShape(Shape::polygon(piece));
    floor->addCallbackType(ground);
    bodies.push_back(std::move(floor));
    for (const Spot& s : spots()) {
      auto body = std::make_unique<Body>(BodyType::dynamicBody, s.at);
      body->addShape(s.ball ? Shape::circle(kRadius) : Shape::box(kBox, kBox));
      body->addCallbackType(s.ball ? ball : box);
      bodies.push_back(std::move(body));
    }
    for (auto& b : bodies) space.addBody(*b);
    // The listener captures this, so a scene must stay where it was constructed. Both users
    // comply: one holds it by unique_ptr, the other as a local.
    const auto count = [this](const Contact&) { ++events; };
    // All four registrations share one counter, so the printed number of calls is a total over the
    // event kinds.
    space.listen(ContactEvent::begin, ContactKind::solid, box, ground, count);
    space.listen(ContactEvent::ongoing, ContactKind::solid, ball, box, count);
    space.listen(ContactEvent::pre, ContactKind::solid, ball, ground, count);
    space.listen(ContactEvent::begin, ContactKind::sensor, ball, box, count);
  }
  double meanY() const {
    // The floor is in bodies too, so the mean is over 301 entries. RawScene counts the same way,
    // which keeps the two means comparable.
    double sum = 0;
    for (const auto& b : bodies) sum += b->position().y;
    return sum / static_cast<double>(bodies.size());
  }
};

struct RawScene {
  cpSpace* space = cpSpaceNew();
  std::vector<cpBody*> bodies;
  std::vector<cpShape*> shapes;

  RawScene() {
    cpSpaceSetGravity(space, cpv(0, 980));
    cpSpaceSetIterations(space, 10);
    // The same surfaces: friction combined as the geometric mean, no bounce.
    const double friction = std::sqrt(rt::physics::Material::standard().dynamicFriction());
    cpBody* floor = cpBodyNewStatic();
    cpSpaceAddBody(space, floor);
    bodies.push_back(floor);
    for (const auto& piece : rt::physics::decomposeConvex(basinOutline())) {
      std::vector<cpVect> verts;
      for (const Vec2& p : piece) verts.push_back(cpv(p.x, p.y));
      // Chipmunk copies the vertices into the shape, so the local vector can go at the end of the
      // pass.
      cpShape* shape =
          cpPolyShapeNew(floor, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity, 0);
      cpShapeSetFriction(shape, friction);
      cpSpaceAddShape(space, shape);
      shapes.push_back(shape);
    }
    for (const Spot& s : spots()) {
      const double mass = s.ball ? ballMass() : boxMass();
      // Chipmunk takes the moment of inertia from the caller. The inner radius of 0 makes the ball
      // a solid disc.
      const double moment =
          s.ball ? cpMomentForCircle(mass, 0, kRadius, cpvzero) : cpMomentForBox(mass, kBox, kBox);
      cpBody* body = cpSpaceAddBody(space, cpBodyNew(mass, moment));
      cpBodySetPosition(body, cpv(s.at.x, s.at.y));
      cpShape* shape = s.ball ? cpCircleShapeNew(body, kRadius, cpvzero) : cpBoxShapeNew(body, kBox, kBox, 0);
      cpShapeSetFriction(shape, friction);
      cpSpaceAddShape(space, shape);
      bodies.push_back(body);
      shapes.push_back(shape);
    }
  }
  // Shapes go first because they point to their bodies, then the bodies, then the space.
  // cpSpaceFree does not free what was added to the space, so both vectors must hold everything
  // the constructor made.
  ~RawScene() {
    for (cpShape* s : shapes) {
      cpSpaceRemoveShape(space, s);
      cpShapeFree(s);
    }
    for (cpBody* b : bodies) {
      cpSpaceRemoveBody(space, b);
      cpBodyFree(b);
    }
    cpSpaceFree(space);
  }
  double meanY() const {
    double sum = 0;
    for (cpBody* b : bodies) sum += cpBodyGetPosition(b).y;
    return sum / static_cast<double>(bodies.size());
  }
};

// Results outlive their scenes here. Each run overwrites them, so main prints the values of its
// last round.
double bridgeMeanY = 0;
double rawMeanY = 0;
int bridgeEvents = 0;

void BM_BridgeScene(benchmark::State& state) {
  for (auto _ : state) {
    // Building and freeing the scene stay outside the timing. Every iteration needs a fresh scene,
    // since going on with the old one would time a pile that has already fallen.
    state.PauseTiming();
    auto scene = std::make_unique<BridgeScene>();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) scene->space.step();
    state.PauseTiming();
    // Read before the reset below destroys the scene.
    bridgeMeanY = scene->meanY();
    bridgeEvents = scene->events;
    scene.reset();
    state.ResumeTiming();
  }
}

void BM_RawScene(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<RawScene>();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) cpSpaceStep(scene->space, kStep);
    state.PauseTiming();
    rawMeanY = scene->meanY();
    scene.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_RawScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeScene)->Unit(benchmark::kMillisecond);

// The ratio comes from runs of the two taken in turn, the fastest of each, so that load from
// elsewhere on the machine weighs on both alike.
struct Run {
  double milliseconds;
  double meanY;
};

template <class Scene, class Step>
Run run(Step step) {
  // Construction comes before the first clock reading and meanY after the second, so only the
  // steps are timed. The scene is destroyed on return, so anything else wanted from it must be
  // copied out by step.
  Scene scene;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) step(scene);
  const auto end = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(end - start).count(), scene.meanY()};
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Larger than any real time, so the first round replaces it.
  double bridge = 1e300;
  double raw = 1e300;
  for (int round = 0; round < 9; ++round) {
    const Run r = run<RawScene>([](RawScene& s) { cpSpaceStep(s.space, kStep); });
    const Run b = run<BridgeScene>([&](BridgeScene& s) {
      s.space.step();
      // Copied after every step because the scene is gone once run returns; the last copy is the
      // final count. The store is a small part of the bridge's measured time.
      bridgeEvents = s.events;
    });
    raw = std::min(raw, r.milliseconds);
    bridge = std::min(bridge, b.milliseconds);
    rawMeanY = r.meanY;
    bridgeMeanY = b.meanY;
  }
  // The limit is only printed: the exit code is 0 whatever the ratio.
  std::printf(
      "physics step, %d bodies, %d steps: bridge %.2f ms, raw Chipmunk %.2f ms, bridge/raw %.3f (limit "
      "1.15)\n",
      kBodies, kSteps, bridge, raw, raw > 0 ? bridge / raw : 0.0);
  std::printf("  mean height after the run: bridge %.2f, raw %.2f; listener calls %d\n", bridgeMeanY,
              rawMeanY, bridgeEvents);
  return 0;
}
