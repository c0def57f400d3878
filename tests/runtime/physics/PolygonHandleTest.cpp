#include <chipmunk.h>
#include <chipmunk_structs.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/physics/PolygonHandle.hpp"
#include "runtime/physics/QuietLibraryStart.hpp"

namespace rt::physics {
namespace {

using Corners = std::vector<Vec2>;

// Everything the simulation takes from a polygon shape, bit for bit: its corners in order, its
// area, centre and bounds, and, where those are of ordinary sizes, the mass, moment and centre it
// gives a body in a space (Chipmunk stops the program on a moment that overflows).
struct PolygonFacts {
  std::vector<std::uint64_t> bits;
  friend bool operator==(const PolygonFacts&, const PolygonFacts&) = default;
  friend void PrintTo(const PolygonFacts& facts, std::ostream* out) {
    *out << testing::PrintToString(facts.bits);
  }
};

void addBits(PolygonFacts& facts, cpFloat value) {
  facts.bits.push_back(std::bit_cast<std::uint64_t>(value));
}

void addShapeFacts(PolygonFacts& facts, cpShape* shape) {
  const int count = cpPolyShapeGetCount(shape);
  facts.bits.push_back(static_cast<std::uint64_t>(count));
  for (int i = 0; i < count; ++i) {
    addBits(facts, cpPolyShapeGetVert(shape, i).x);
    addBits(facts, cpPolyShapeGetVert(shape, i).y);
  }
  addBits(facts, cpPolyShapeGetRadius(shape));
  addBits(facts, cpShapeGetArea(shape));
  addBits(facts, cpShapeGetCenterOfGravity(shape).x);
  addBits(facts, cpShapeGetCenterOfGravity(shape).y);
  const cpBB bounds = cpShapeCacheBB(shape);
  for (cpFloat edge : {bounds.l, bounds.b, bounds.r, bounds.t}) addBits(facts, edge);
}

void addBodyFacts(PolygonFacts& facts, cpSpace* space, cpBody* body, cpShape* shape) {
  cpShapeSetDensity(shape, 0.7);
  cpSpaceAddShape(space, shape);
  addBits(facts, cpBodyGetMass(body));
  addBits(facts, cpBodyGetMoment(body));
  addBits(facts, cpBodyGetCenterOfGravity(body).x);
  addBits(facts, cpBodyGetCenterOfGravity(body).y);
  addBits(facts, cpBodyGetPosition(body).x);
  addBits(facts, cpBodyGetPosition(body).y);
  cpSpaceRemoveShape(space, shape);
}

bool ordinarySize(const Corners& corners, cpShape* shape) {
  const double area = cpShapeGetArea(shape);
  return area > 1e-100 && std::all_of(corners.begin(), corners.end(),
                                      [](Vec2 p) { return std::abs(p.x) < 1e100 && std::abs(p.y) < 1e100; });
}

PolygonFacts factsOf(cpShape* (*make)(cpBody*, const Corners&), const Corners& corners) {
  quietLibraryStart();
  cpSpace* space = cpSpaceNew();
  cpBody* body = cpSpaceAddBody(space, cpBodyNew(0, 0));
  cpBodySetPosition(body, cpv(3.25, -7.5));
  cpShape* shape = make(body, corners);
  PolygonFacts facts;
  addShapeFacts(facts, shape);
  if (ordinarySize(corners, shape)) addBodyFacts(facts, space, body, shape);
  cpShapeFree(shape);
  cpSpaceRemoveBody(space, body);
  cpBodyFree(body);
  cpSpaceFree(space);
  return facts;
}

cpShape* throughChipmunk(cpBody* body, const Corners& corners) {
  std::vector<cpVect> verts;
  for (const Vec2& p : corners) verts.push_back(cpv(p.x, p.y));
  return cpPolyShapeNew(body, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity, 0);
}

cpShape* throughBridge(cpBody* body, const Corners& corners) {
  return detail::newPolygonHandle(body, corners);
}

// A rectangle's corners from each corner in turn, in both windings.
std::vector<Corners> everyOrderOf(double x0, double y0, double x1, double y1) {
  Corners ring{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  std::vector<Corners> orders;
  for (int winding = 0; winding < 2; ++winding) {
    for (int start = 0; start < 4; ++start) {
      orders.push_back(ring);
      std::rotate(ring.begin(), ring.begin() + 1, ring.end());
    }
    std::reverse(ring.begin(), ring.end());
  }
  return orders;
}

std::string describe(const Corners& corners) {
  std::ostringstream out;
  out.precision(17);
  for (const Vec2& p : corners) out << " (" << p.x << ", " << p.y << ")";
  return out.str();
}

std::vector<Corners> cases() {
  std::vector<Corners> all;
  const auto addRectangle = [&](double x0, double y0, double x1, double y1) {
    for (Corners& order : everyOrderOf(x0, y0, x1, y1)) all.push_back(std::move(order));
  };
  addRectangle(-20, -20, 20, 20);                // a box about its body
  addRectangle(0, 0, 52, 26);                    // a tile piece from the body's origin
  addRectangle(-0.0, -0.0, 10, 5);               // negative zeros
  addRectangle(-7.3, 0.1, -0.2, 0.7);            // fractions that do not subtract exactly
  addRectangle(1e16, -1e16, 1e16 + 4, 1e16);     // sides that round
  addRectangle(1e-160, 2e-160, 3e-160, 5e-160);  // edge products below the normal range
  addRectangle(1e-170, 2e-170, 3e-170, 5e-170);  // edge products that underflow to zero
  addRectangle(-1e150, -1e150, 1e150, 1e150);
  addRectangle(-1e160, 0, 1e160, 1);                            // edge lengths that overflow
  all.push_back({{0, 0}, {10, 10}, {10, 0}, {0, 10}});          // a rectangle's corners crossed
  all.push_back({{0, 0}, {10, 0}, {10, 10}, {10, 10}});         // a corner twice
  all.push_back({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});  // a corner on a side
  all.push_back({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});  // closed by its first corner
  all.push_back({{0, 0}, {10, 0}, {5, 10}});
  all.push_back({{0, 0}, {10, 0}, {7, 5}, {3, 5}});
  all.push_back({{5, 0}, {10, 5}, {5, 10}, {0, 5}});  // a square on its corner
  all.push_back({{0, 0}, {10, 0}, {10, 10}, {-1e-300, 10}});
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> place(-1000, 1000);
  std::uniform_real_distribution<double> size(1e-3, 300);
  for (int i = 0; i < 200; ++i) {
    const double x = place(random);
    const double y = place(random);
    addRectangle(x, y, x + size(random), y + size(random));
  }
  return all;
}

// The bridge skips Chipmunk's hull where it knows the outcome: it must be the very same shape.
TEST(PolygonHandleTest, MakesTheShapeChipmunksHullWould) {
  for (const Corners& corners : cases()) {
    SCOPED_TRACE(describe(corners));
    EXPECT_EQ(factsOf(throughBridge, corners), factsOf(throughChipmunk, corners));
  }
}

// Every byte but the address of the shape's own planes: the simulation reads every field.
testing::AssertionResult sameBytes(const cpShape* ours, const cpShape* theirs) {
  const auto* a = reinterpret_cast<const cpPolyShape*>(ours);
  const auto* b = reinterpret_cast<const cpPolyShape*>(theirs);
  if (a->planes != a->_planes || b->planes != b->_planes)
    return testing::AssertionFailure() << "planes kept outside the shape";
  if (std::memcmp(a, b, offsetof(cpPolyShape, planes)) != 0)
    return testing::AssertionFailure() << "fields differ";
  if (std::memcmp(a->_planes, b->_planes, sizeof a->_planes) != 0)
    return testing::AssertionFailure() << "planes differ";
  return testing::AssertionSuccess();
}

// Rectangles the bridge made before come out as copies: each size in eight orders, on two
// bodies, and more sizes than it keeps.
TEST(PolygonHandleTest, ARectangleMadeAgainIsChipmunksOwnShapeByteForByte) {
  quietLibraryStart();
  cpBody* bodies[] = {cpBodyNew(0, 0), cpBodyNewStatic()};
  for (const Corners& corners : cases()) {
    for (cpBody* body : bodies) {
      cpShape* ours = throughBridge(body, corners);
      cpShape* theirs = throughChipmunk(body, corners);
      EXPECT_TRUE(sameBytes(ours, theirs)) << describe(corners);
      cpShapeFree(ours);
      cpShapeFree(theirs);
    }
  }
  for (cpBody* body : bodies) cpBodyFree(body);
}

}  // namespace
}  // namespace rt::physics
