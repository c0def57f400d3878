#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "ComposerFixture.hpp"
#include "kovra/platform/constatns/KP_TileShapePoints.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using map_test::CellOutline;
using Vec2 = rt::physics::Vec2;

// Sample points per cell edge, off every edge and diagonal a tile outline can have.
constexpr int kSamples = 6;
constexpr double kOffsetX = 0.31;
constexpr double kOffsetY = 0.57;

int winding(const CellOutline& outline, double x, double y) {
  int count = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const auto [ax, ay] = outline[i];
    const auto [bx, by] = outline[(i + 1) % outline.size()];
    const double side = (bx - ax) * (y - ay) - (x - ax) * (by - ay);
    if (ay <= y && by > y && side > 0) ++count;  // crossing downward on screen, point to its right
    if (ay > y && by <= y && side < 0) --count;
  }
  return count;
}

bool insideTile(std::uint32_t shape, std::uint32_t col, std::uint32_t row, double x, double y) {
  const auto corners = KP_TileShapePoints::corners(shape);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const rt::Point a = corners[i];
    const rt::Point b = corners[(i + 1) % corners.size()];
    const double cross = (b.x - a.x) * (y - row - a.y) - (x - col - a.x) * (b.y - a.y);
    if (cross < 0) return false;  // clockwise on screen: the inside is to the right of each edge
  }
  return !corners.empty();
}

class ComposerProperties : public map_test::ComposerTest {
 protected:
  void fillRandomly(std::mt19937& random) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<std::uint32_t> anyShape(0, KP_TileShapeType::TOTAL_SHAPES - 1);
    const std::uint32_t halves[] = {S::RV1, S::RV2, S::RH1, S::RH2};
    for (std::uint32_t c = 0; c < options.roomCols; ++c) {
      for (std::uint32_t r = 0; r < options.roomRows; ++r) {
        const int roll = percent(random);
        // Mostly whole ground cells, so outlines grow large and close loops around holes.
        if (roll < 45) {
          ground.createTile(room, c, r, roll < 40 ? S::RC1 : S::ADV_RC, 0);
        } else if (roll < 65) {
          ground.createTile(room, c, r, anyShape(random), 0);
        }
        if (percent(random) < 12) spikes.createTile(room, c, r, halves[percent(random) % 4], 0);
      }
    }
  }

  using S = KP_TileShapeType;
};

TEST_F(ComposerProperties, RandomRoomsComposeIntoOneSoundBodyPerOutline) {
  const int cols = int(options.roomCols), rows = int(options.roomRows);
  const int width = cols * kSamples, height = rows * kSamples;
  std::size_t closedLoops = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    room->dispose();
    SetUp();
    std::mt19937 random(seed);
    fillRandomly(random);
    const std::vector<CellOutline> outlines = compose();
    ASSERT_EQ(room->bodyCount(), outlines.size());

    // Each sample's member body per material: the tile that made the cell covers it.
    std::map<rt::physics::Body*, std::vector<char>> members;
    std::set<rt::physics::Body*> bodies;
    for (int c = 0; c < cols; ++c) {
      for (int r = 0; r < rows; ++r) {
        for (KP_Tile* tile = room->tiles[c][r]; tile; tile = tile->next) {
          if (tile->shapeIndex == 0 || !tile->body) continue;
          bodies.insert(tile->body);
          auto& covered = members[tile->body];
          covered.resize(std::size_t(width) * height, 0);
          for (int i = 0; i < kSamples; ++i)
            for (int j = 0; j < kSamples; ++j) {
              const double x = c + (i + kOffsetX) / kSamples, y = r + (j + kOffsetY) / kSamples;
              if (insideTile(tile->shapeIndex, c, r, x, y))
                covered[std::size_t(c * kSamples + i) * height + r * kSamples + j] = 1;
            }
        }
      }
    }
    ASSERT_EQ(bodies.size(), outlines.size()) << "one body per outline";

    // Every tile with a shape of a physics material points at a body that lists it.
    for (const auto& column : room->tiles)
      for (KP_Tile* head : column)
        if (head && head->shapeIndex != 0 && head->next == nullptr) {
          ASSERT_NE(head->body, nullptr);
          const auto& listed = *head->body->record().tiles;
          EXPECT_NE(std::find(listed.begin(), listed.end(), head), listed.end());
        }

    for (std::size_t k = 0; k < outlines.size(); ++k) {
      // Outlines come in the order their bodies were made.
      const CellOutline& outline = outlines[k];
      rt::physics::Body* body = room->bodies()[k].get();
      const std::vector<char>& covered = members[body];

      // Samples outside the members that the outline still covers must lie in a hole of the
      // members: a region that a flood from the room's border does not reach. Outside the
      // outline's box the winding is 0 and no member lies there.
      double left = cols, top = rows, right = 0, bottom = 0;
      for (const auto& [px, py] : outline) {
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
      }
      // Regions of the complement of the members, 4-connected on the samples; region 0 is the
      // one that touches the room's border.
      std::vector<int> region;
      std::vector<std::size_t> regionSize;
      const auto regionOf = [&](std::size_t at) {
        if (region.empty()) {
          region.assign(covered.size(), -1);
          const auto flood = [&](int si, int sj, int label) {
            std::vector<std::pair<int, int>> stack{{si, sj}};
            while (!stack.empty()) {
              const auto [i, j] = stack.back();
              stack.pop_back();
              if (i < 0 || j < 0 || i >= width || j >= height) continue;
              const std::size_t cell = std::size_t(i) * height + j;
              if (covered[cell] || region[cell] >= 0) continue;
              region[cell] = label;
              ++regionSize[std::size_t(label)];
              stack.insert(stack.end(), {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}});
            }
          };
          regionSize.push_back(0);
          for (int i = 0; i < width; ++i) flood(i, 0, 0), flood(i, height - 1, 0);
          for (int j = 0; j < height; ++j) flood(0, j, 0), flood(width - 1, j, 0);
          for (int i = 0; i < width; ++i)
            for (int j = 0; j < height; ++j)
              if (!covered[std::size_t(i) * height + j] && region[std::size_t(i) * height + j] < 0) {
                regionSize.push_back(0);
                flood(i, j, int(regionSize.size() - 1));
              }
        }
        return region[at];
      };
      std::map<int, std::size_t> filled;
      for (int i = int(left * kSamples); i < std::min(width, int(right * kSamples) + 1); ++i) {
        for (int j = int(top * kSamples); j < std::min(height, int(bottom * kSamples) + 1); ++j) {
          const double x = (i + kOffsetX) / kSamples, y = (j + kOffsetY) / kSamples;
          const int w = winding(outline, x, y);
          const std::size_t at = std::size_t(i) * height + j;
          ASSERT_TRUE(w == 0 || w == 1) << "winding " << w << " at " << x << ", " << y;
          if (covered[at]) {
            ASSERT_EQ(w, 1) << "a member sample left out at " << x << ", " << y;
          } else if (w == 1) {
            const int hole = regionOf(at);
            ASSERT_NE(hole, 0) << "covers an open sample at " << x << ", " << y;
            ++filled[hole];
          }
        }
      }
      // A hole is filled only when closing it cut a few points off the ring: never a whole
      // empty cell, and always all of it.
      for (const auto& [hole, samples] : filled) {
        EXPECT_EQ(samples, regionSize[std::size_t(hole)]) << "a hole filled in part";
        EXPECT_LT(samples, std::size_t(kSamples * kSamples)) << "a hole of a whole cell filled";
        ++closedLoops;
      }
    }

    // The bodies go into a space with a few falling balls without a complaint.
    rt::physics::Space space({{0, 980}, 10, 1.0 / 50});
    for (rt::physics::Body* body : bodies) space.addBody(*body);
    std::vector<std::unique_ptr<rt::physics::Body>> balls;
    for (int k = 0; k < 4; ++k) {
      balls.push_back(std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody,
                                                          Vec2{100.0 + 230 * k, -40}));
      balls.back()->addShape(rt::physics::Shape::circle(12));
      space.addBody(*balls.back());
    }
    for (int step = 0; step < 60; ++step) space.step();
    for (rt::physics::Body* body : bodies) space.removeBody(*body);
  }
  EXPECT_GT(closedLoops, 0u) << "no room closed a loop around a small hole";
}

}  // namespace
