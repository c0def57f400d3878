#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

#include "runtime/physics/Shape.hpp"

namespace rt::physics {
namespace {

using Corners = std::vector<Vec2>;

// Everything a polygon shape reports, bit for bit.
std::vector<std::uint64_t> factsOf(const Shape& shape) {
  std::vector<std::uint64_t> bits;
  for (double v : {shape.area(), shape.centre().x, shape.centre().y, shape.momentPerMass()})
    bits.push_back(std::bit_cast<std::uint64_t>(v));
  for (const Vec2& p : shape.points()) {
    bits.push_back(std::bit_cast<std::uint64_t>(p.x));
    bits.push_back(std::bit_cast<std::uint64_t>(p.y));
  }
  return bits;
}

std::vector<Corners> polygons() {
  std::vector<Corners> all = {
      {{0, 0}, {52, 0}, {52, 52}, {0, 52}},
      {{-0.0, -0.0}, {52, -0.0}, {52, 52}, {-0.0, 52}},  // the same but for the signs of its zeros
      {{0, 0}, {52, 0}, {52, 52}, {0, 52.000000000000007}},
      {{0, 0}, {0, 52}, {52, 52}, {52, 0}},  // the other winding
      {{0, 0}, {10, 0}, {0, 10}},
      {{0, 0}, {10, 0}, {5, 10}, {0, 10}},
      {{0, 0}, {4, 0}, {6, 3}, {2, 5}, {-1, 2}},  // five corners
  };
  for (int i = 0; i < 20; ++i) {  // more than are kept from one polygon to the next
    const double x = -7.3 + i * 1.1;
    all.push_back({{x, 0.1}, {x + 20, 0.1}, {x + 20, 13.7}, {x, 13.7}});
  }
  return all;
}

// A polygon made again, soon or after many others, measures as one made the first time in a
// thread of its own.
TEST(ShapeTest, APolygonMadeAgainReportsWhatItDidTheFirstTime) {
  const std::vector<Corners> all = polygons();
  std::vector<std::vector<std::uint64_t>> first(all.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    std::thread([&, i] { first[i] = factsOf(*Shape::polygon(all[i])); }).join();
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      for (int twice = 0; twice < 2; ++twice)
        EXPECT_EQ(factsOf(*Shape::polygon(all[i])), first[i]) << "polygon " << i << ", pass " << pass;
    }
  }
}

}  // namespace
}  // namespace rt::physics
