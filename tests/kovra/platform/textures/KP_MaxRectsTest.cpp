/*
 * Requests go one after another into a bin, and the tests check where each lands and which free
 * rectangles remain. A placement cuts the free list that the next request searches, so results
 * depend on the order of requests as well as on the rule. Small cases worked out by hand come
 * first, then whole recorded layouts, then random runs that check general properties, and last a
 * step by step comparison with a simple model. The rule constants also serve as indexes into the
 * tables of expected results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/textures/KP_MaxRects.hpp"

namespace {

using Rect = KP_MaxRects::Rect;
using Rects = std::vector<Rect>;

// The answer of insert for a request that was not placed; a placed rectangle with a side above
// zero can't equal it.
constexpr Rect kNone{0, 0, 0, 0};
// The values must stay 0 to 4 in this order, because the tests index their expected arrays with
// them and the model switches on the bare numbers.
constexpr int kRules[] = {KP_MaxRects::SHORT_SIDE_FIT, KP_MaxRects::LONG_SIDE_FIT, KP_MaxRects::AREA_FIT,
                          KP_MaxRects::BOTTOM_LEFT_RULE, KP_MaxRects::CONTACT_POINT_RULE};

std::string text(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
         std::to_string(r.height) + ")";
}

// Right and bottom edges are exclusive, so neighbours that only touch don't overlap: x 0 to 10
// beside x 10 to 20 gives false.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Shared edges count as inside, so equal rectangles lie inside each other.
bool inside(const Rect& a, const Rect& b) {
  return a.x >= b.x && a.y >= b.y && a.right() <= b.right() && a.bottom() <= b.bottom();
}

TEST(KP_MaxRects, EqualCandidatesKeepTheEarlierFreeRectangle) {
  KP_MaxRects packer(256, 256);
  EXPECT_EQ(packer.insert(10, 10, KP_MaxRects::SHORT_SIDE_FIT), (Rect{0, 0, 10, 10}));
  // The piece below comes before the piece to the right; both score short 236 and long 246.
  EXPECT_EQ(packer.freeRectangles(), (Rects{{0, 10, 256, 246}, {10, 0, 246, 256}}));
  EXPECT_EQ(packer.insert(10, 10, KP_MaxRects::SHORT_SIDE_FIT), (Rect{0, 10, 10, 10}));
  // The second block cut the piece below to 236 high, so its short side is now 226 against 236 for
  // the piece to the right: the third goes below by score, no longer by a tie.
  EXPECT_EQ(packer.insert(10, 10, KP_MaxRects::SHORT_SIDE_FIT), (Rect{0, 20, 10, 10}));
  EXPECT_EQ(packer.usedRectangles(), (Rects{{0, 0, 10, 10}, {0, 10, 10, 10}, {0, 20, 10, 10}}));
}

TEST(KP_MaxRects, AFullBinTakesNothingMore) {
  KP_MaxRects packer(256, 256);
  EXPECT_EQ(packer.insert(256, 256, KP_MaxRects::SHORT_SIDE_FIT), (Rect{0, 0, 256, 256}));
  EXPECT_TRUE(packer.freeRectangles().empty());
  // With no free rectangle left even a 1 × 1 request fails, whatever the rule.
  for (int rule : kRules) EXPECT_EQ(packer.insert(1, 1, rule), kNone) << rule;
  EXPECT_EQ(packer.usedRectangles().size(), 1u);
}

TEST(KP_MaxRects, WhatFitsNowhereOrHasNoRuleChangesNothing) {
  KP_MaxRects packer(256, 256);
  packer.insert(100, 50, KP_MaxRects::SHORT_SIDE_FIT);
  const Rects freeBefore = packer.freeRectangles();
  // One unit too wide here and one too high in the next line, so each dimension is tested on its
  // own.
  EXPECT_EQ(packer.insert(257, 10, KP_MaxRects::SHORT_SIDE_FIT), kNone);
  EXPECT_EQ(packer.insert(10, 257, KP_MaxRects::CONTACT_POINT_RULE), kNone);
  // 5 and -1 lie just outside the valid rules; the size would fit, so only the rule can be the
  // reason for the refusal.
  EXPECT_EQ(packer.insert(10, 10, 5), kNone);
  EXPECT_EQ(packer.insert(10, 10, -1), kNone);
  EXPECT_EQ(packer.freeRectangles(), freeBefore);
  EXPECT_EQ(packer.usedRectangles().size(), 1u);
  // A negative side is an error and throws, unlike a request that merely doesn't fit; the free
  // list must survive that too.
  EXPECT_THROW(packer.insert(-1, 10, KP_MaxRects::SHORT_SIDE_FIT), KP_Error);
  EXPECT_EQ(packer.freeRectangles(), freeBefore);
}

TEST(KP_MaxRects, RotationTurnsARequestThatFitsOnlyTurned) {
  KP_MaxRects turning(16, 32, true);
  // Upright, 20 is wider than the bin's 16; turned to 10 × 20 it fits, and the result carries the
  // turned size.
  EXPECT_EQ(turning.insert(20, 10, KP_MaxRects::SHORT_SIDE_FIT), (Rect{0, 0, 10, 20}));
  KP_MaxRects upright(16, 32);
  EXPECT_EQ(upright.insert(20, 10, KP_MaxRects::SHORT_SIDE_FIT), kNone);
}

TEST(KP_MaxRects, UprightOrTurnedByRule) {
  // 14 × 4 into 32 × 16: turned it leaves a short side of 2 instead of 12; the areas are equal,
  // so area fit falls to the short side; contact is 18 both ways and the upright one stays.
  const Rect expected[] = {{0, 0, 4, 14}, {0, 0, 14, 4}, {0, 0, 4, 14}, {0, 0, 14, 4}, {0, 0, 14, 4}};
  // For the other two rules: the long side left over is 18 upright against 28 turned, and the
  // lower edge is at 4 against 14, so both keep it upright.
  for (int rule : kRules) {
    KP_MaxRects packer(32, 16, true);
    EXPECT_EQ(packer.insert(14, 4, rule), expected[rule]) << "rule " << rule;
  }
}

TEST(KP_MaxRects, ContactPointTakesTheFirstPlacementAtTheCorner) {
  KP_MaxRects packer(64, 64);
  EXPECT_EQ(packer.insert(10, 20, KP_MaxRects::CONTACT_POINT_RULE), (Rect{0, 0, 10, 20}));
  // Only the piece below is 64 wide; the one to the right has 54. The request fills that piece
  // exactly.
  EXPECT_EQ(packer.insert(64, 44, KP_MaxRects::CONTACT_POINT_RULE), (Rect{0, 20, 64, 44}));
}

TEST(KP_MaxRects, EachRuleChoosesItsOwnPlace) {
  // After a 40 × 20 block at the corner of 64 × 64 the free list is the piece below, F1
  // (0, 20, 64, 44), then the piece to the right, F2 (40, 0, 24, 64).
  constexpr Rect inF1{0, 20, 0, 0}, inF2{40, 0, 0, 0};
  // A place holds only a position, indexed by rule; the size comes from the request.
  struct Case {
    int width, height;
    Rect place[5];
  };
  // F2 has the smaller area (1536 against 2816) and starts at the top edge, so area fit and
  // bottom-left choose it in every case. The cases differ in the short side, the long side and the
  // contact.
  const Case cases[] = {
      // Short sides 34 and 2: short fit and area fit take F2; long sides 42 and 54: long fit
      // takes F1; contact is 32 in both and the earlier stays.
      {22, 10, {inF2, inF1, inF2, inF2, inF1}},
      // Short sides 2 and 14: short fit takes F1, area and bottom-left F2.
      {10, 42, {inF1, inF2, inF2, inF2, inF1}},
      // Contact 50 under the block against 40 beside it.
      {20, 30, {inF2, inF2, inF2, inF2, inF1}},
      // Short sides tie at 4: the long side decides for F2.
      {20, 40, {inF2, inF2, inF2, inF2, inF1}},
      // Long sides tie at 44: the short side decides for F2.
      {20, 20, {inF2, inF2, inF2, inF2, inF1}},
  };
  for (const auto& c : cases)
    for (int rule : kRules) {
      KP_MaxRects packer(64, 64);
      packer.insert(40, 20, KP_MaxRects::SHORT_SIDE_FIT);
      // The expected ties rest on F1 standing before F2, so the order is checked before the choice
      // is.
      ASSERT_EQ(packer.freeRectangles(), (Rects{{0, 20, 64, 44}, {40, 0, 24, 64}}));
      const Rect want{c.place[rule].x, c.place[rule].y, c.width, c.height};
      EXPECT_EQ(packer.insert(c.width, c.height, rule), want)
          << c.width << "x" << c.height << " rule " << rule;
    }
}

TEST(KP_MaxRects, BottomLeftPrefersTheSmallerXOfEqualTops) {
  // These four blocks leave two free rectangles with the same top, the one with the larger x
  // standing earlier in the list. Without the comparison of x the earlier one would win.
  KP_MaxRects setup(32, 32);
  for (auto [w, h] : {std::pair{7, 15}, {5, 4}, {13, 11}, {4, 12}})
    setup.insert(w, h, KP_MaxRects::SHORT_SIDE_FIT);
  EXPECT_EQ(setup.usedRectangles(), (Rects{{0, 0, 7, 15}, {0, 15, 5, 4}, {0, 19, 13, 11}, {7, 0, 4, 12}}));
  EXPECT_EQ(setup.freeRectangles(),
            (Rects{{13, 0, 19, 32}, {0, 30, 32, 2}, {5, 15, 27, 4}, {7, 12, 25, 7}, {11, 0, 21, 19}}));
  // (13, 0) and the later (11, 0) both give a top of 3; x decides.
  const Rect expected[] = {{5, 15, 8, 3}, {11, 0, 8, 3}, {5, 15, 8, 3}, {11, 0, 8, 3}, {11, 0, 8, 3}};
  // Short fit takes the 27 × 4 piece, which leaves 1 in height, and area fit takes it as the
  // smallest, 108. Long fit takes (11, 0) with 16 left over. Contact there is 11: 8 along the top
  // edge and 3 against the 4 × 12 block.
  for (int rule : kRules) {
    // Each rule works on a copy, so all five start from the same lists.
    KP_MaxRects packer = setup;
    EXPECT_EQ(packer.insert(8, 3, rule), expected[rule]) << "rule " << rule;
  }
}

// Fourteen requests into 64 × 64 under each rule, without and with rotation. Atlas layouts are
// reproduced from these choices; the thirteenth request fits nowhere in most of them.
TEST(KP_MaxRects, GoldenLayouts) {
  // The requests cover 3728 of the 4096 units, so a refusal comes from how the free space is
  // broken up and not from a lack of area. Only area fit and contact with rotation find room for
  // the thirteenth.
  const std::pair<int, int> requests[] = {{17, 20}, {17, 17}, {19, 21}, {9, 8},  {19, 18}, {23, 22}, {8, 6},
                                          {17, 12}, {7, 5},   {20, 23}, {4, 22}, {15, 17}, {23, 22}, {23, 8}};
  struct Case {
    bool rotations;
    int rule;
    Rects layout;
  };
  // clang-format off
  const Case cases[] = {
      {false, 0, {{0, 0, 17, 20}, {0, 20, 17, 17}, {0, 37, 19, 21}, {17, 0, 9, 8}, {17, 8, 19, 18}, {36, 0, 23, 22}, {0, 58, 8, 6}, {36, 22, 17, 12}, {8, 58, 7, 5}, {19, 34, 20, 23}, {59, 0, 4, 22}, {39, 34, 15, 17}, kNone, {39, 51, 23, 8}}},
      {false, 1, {{0, 0, 17, 20}, {0, 20, 17, 17}, {17, 0, 19, 21}, {17, 21, 9, 8}, {26, 21, 19, 18}, {0, 37, 23, 22}, {17, 29, 8, 6}, {36, 0, 17, 12}, {36, 12, 7, 5}, {23, 39, 20, 23}, {43, 39, 4, 22}, {45, 12, 15, 17}, kNone, kNone}},
      {false, 2, {{0, 0, 17, 20}, {0, 20, 17, 17}, {0, 37, 19, 21}, {17, 0, 9, 8}, {17, 8, 19, 18}, {19, 26, 23, 22}, {26, 0, 8, 6}, {19, 48, 17, 12}, {0, 58, 7, 5}, {36, 0, 20, 23}, {56, 0, 4, 22}, {42, 23, 15, 17}, kNone, {36, 48, 23, 8}}},
      {false, 3, {{0, 0, 17, 20}, {17, 0, 17, 17}, {34, 0, 19, 21}, {53, 0, 9, 8}, {0, 20, 19, 18}, {19, 21, 23, 22}, {53, 8, 8, 6}, {42, 21, 17, 12}, {53, 14, 7, 5}, {42, 33, 20, 23}, {0, 38, 4, 22}, {4, 38, 15, 17}, kNone, {19, 43, 23, 8}}},
      {false, 4, {{0, 0, 17, 20}, {0, 20, 17, 17}, {17, 0, 19, 21}, {0, 37, 9, 8}, {36, 0, 19, 18}, {17, 21, 23, 22}, {9, 37, 8, 6}, {40, 18, 17, 12}, {0, 45, 7, 5}, {40, 30, 20, 23}, {60, 0, 4, 22}, {9, 43, 15, 17}, kNone, {24, 53, 23, 8}}},
      {true, 0, {{0, 0, 17, 20}, {0, 20, 17, 17}, {0, 37, 19, 21}, {17, 0, 8, 9}, {17, 9, 18, 19}, {35, 0, 23, 22}, {0, 58, 8, 6}, {35, 22, 17, 12}, {8, 58, 7, 5}, {19, 34, 20, 23}, {15, 58, 22, 4}, {39, 34, 17, 15}, kNone, {56, 22, 8, 23}}},
      {true, 1, {{0, 0, 17, 20}, {0, 20, 17, 17}, {0, 37, 21, 19}, {17, 0, 9, 8}, {17, 8, 19, 18}, {21, 26, 23, 22}, {36, 0, 8, 6}, {36, 6, 17, 12}, {26, 0, 7, 5}, {44, 18, 20, 23}, {44, 41, 4, 22}, {21, 48, 17, 15}, kNone, {48, 41, 8, 23}}},
      {true, 2, {{0, 0, 17, 20}, {0, 20, 17, 17}, {0, 37, 19, 21}, {17, 0, 8, 9}, {17, 9, 18, 19}, {19, 28, 22, 23}, {25, 0, 6, 8}, {19, 51, 17, 12}, {0, 58, 7, 5}, {35, 0, 20, 23}, {35, 23, 22, 4}, {41, 27, 17, 15}, {41, 42, 23, 22}, {55, 0, 8, 23}}},
      {true, 3, {{0, 0, 20, 17}, {20, 0, 17, 17}, {37, 0, 21, 19}, {0, 17, 9, 8}, {9, 17, 19, 18}, {28, 19, 23, 22}, {58, 0, 6, 8}, {51, 19, 12, 17}, {58, 8, 5, 7}, {0, 35, 23, 20}, {23, 41, 22, 4}, {45, 41, 17, 15}, kNone, {0, 55, 23, 8}}},
      {true, 4, {{0, 0, 17, 20}, {0, 20, 17, 17}, {17, 0, 19, 21}, {0, 37, 9, 8}, {0, 45, 18, 19}, {36, 0, 23, 22}, {9, 37, 6, 8}, {17, 21, 17, 12}, {59, 0, 5, 7}, {34, 22, 23, 20}, {18, 42, 4, 22}, {22, 42, 15, 17}, {37, 42, 23, 22}, kNone}},
  };
  // clang-format on
  for (const auto& c : cases) {
    KP_MaxRects packer(64, 64, c.rotations);
    // A miss doesn't end the run: under rule 0 without rotation the thirteenth is refused and the
    // fourteenth still lands at (39, 51). One changed placement can shift all that follow, so the
    // first failure reported is the one to look at.
    for (std::size_t i = 0; i < std::size(requests); ++i)
      EXPECT_EQ(packer.insert(requests[i].first, requests[i].second, c.rule), c.layout[i])
          << "rule " << c.rule << (c.rotations ? " turning" : "") << " request " << i << " got "
          << text(packer.usedRectangles().back());
  }
}

TEST(KP_MaxRects, BinSizesMustBePowersOfTwo) {
  // 1 counts as a power of two, and the sides need not be equal.
  for (auto [w, h] : {std::pair{256, 256}, {1, 1}, {2, 4096}, {1024, 32}}) EXPECT_NO_THROW(KP_MaxRects(w, h));
  // Each side is checked by itself: 384 fails as width and as height, and zero and negative sides
  // are refused as well.
  for (auto [w, h] : {std::pair{384, 256}, {100, 100}, {256, 384}, {0, 256}, {256, 0}, {-256, 256}, {3, 2}}) {
    try {
      KP_MaxRects packer(w, h);
      ADD_FAILURE() << w << "x" << h << " accepted";
    } catch (const KP_Error& e) {
      EXPECT_STREQ(e.what(), "Must be 2,4,8,16,32,...512,1024,...") << w << "x" << h;
    }
  }
}

TEST(KP_MaxRects, DestroyDropsBothLists) {
  KP_MaxRects packer(64, 64);
  packer.insert(10, 10, KP_MaxRects::SHORT_SIDE_FIT);
  packer.destroy();
  EXPECT_TRUE(packer.usedRectangles().empty());
  EXPECT_TRUE(packer.freeRectangles().empty());
  // With the free list gone the packer behaves like a full bin and refuses without throwing.
  EXPECT_EQ(packer.insert(10, 10, KP_MaxRects::SHORT_SIDE_FIT), kNone);
}

// Random requests until the bin is full, for every rule, with and without rotation: placed
// rectangles keep their size (or its turn), stay in the bin and never overlap; free rectangles
// stay in the bin, off every placed one, and none lies inside another.
TEST(KP_MaxRects, PackingsNeverOverlapAndStayInTheBin) {
  // The fixed seed makes a failure repeatable. One engine feeds all the combinations, so adding a
  // bin or a rule changes the requests of those after it.
  std::mt19937 engine(20240611);
  const std::pair<int, int> bins[] = {{64, 64}, {128, 32}, {256, 256}};
  for (auto [binW, binH] : bins)
    for (int rule : kRules)
      for (bool rotations : {false, true}) {
        KP_MaxRects packer(binW, binH, rotations);
        // Sides start at 1, so a placed rectangle is never mistaken for a refusal. In the 128 × 32
        // bin they reach 42, and a height above 32 counts as a miss unless turning helps.
        std::uniform_int_distribution<int> side(1, binW / 3);
        int misses = 0;
        // Misses are counted in total, not in a row, so small requests go on filling gaps after
        // large ones fail.
        while (misses < 30) {
          const int w = side(engine), h = side(engine);
          const Rect placed = packer.insert(w, h, rule);
          if (placed == kNone) {
            ++misses;
            continue;
          }
          const bool asAsked = placed.width == w && placed.height == h;
          // A turned result is accepted only where rotation was allowed.
          const bool turned = rotations && placed.width == h && placed.height == w;
          ASSERT_TRUE(asAsked || turned) << text(placed) << " for " << w << "x" << h;
        }
        const Rect bin{0, 0, binW, binH};
        const Rects& used = packer.usedRectangles();
        const Rects& free = packer.freeRectangles();
        const std::string where = std::to_string(binW) + "x" + std::to_string(binH) + " rule " +
                                  std::to_string(rule) + (rotations ? " turning" : "");
        // Keeps the checks below from passing on a nearly empty bin.
        ASSERT_GT(used.size(), 3u) << where;
        for (std::size_t i = 0; i < used.size(); ++i) {
          ASSERT_TRUE(inside(used[i], bin)) << where << text(used[i]);
          for (std::size_t j = i + 1; j < used.size(); ++j)
            ASSERT_FALSE(overlap(used[i], used[j])) << where << text(used[i]) << text(used[j]);
        }
        for (std::size_t i = 0; i < free.size(); ++i) {
          ASSERT_TRUE(inside(free[i], bin)) << where << text(free[i]);
          // Free rectangles may overlap one another, but none may cover a placed one, or a later
          // request could land on it.
          for (const Rect& u : used) ASSERT_FALSE(overlap(free[i], u)) << where << text(free[i]) << text(u);
          // A rectangle lies inside itself, hence the exception for equal indexes; two equal
          // entries in the list would still fail.
          for (std::size_t j = 0; j < free.size(); ++j)
            ASSERT_TRUE(i == j || !inside(free[i], free[j])) << where << text(free[i]) << text(free[j]);
        }
      }
}

// The packer against a plain model of the same method (the free list as a list: overlapped
// rectangles erased where they stand, pieces appended, then every pair compared), for random
// requests under every rule, with and without rotation, in bins small and large: every placement
// and the free list after it must agree, order included, as the order decides later ties.
class ModelPacker {
 public:
  // The whole bin is the first free rectangle.
  ModelPacker(int width, int height, bool rotations)
      : m_width(width), m_height(height), m_rotations(rotations), m_free{{0, 0, width, height}} {}

  // Tries every free rectangle in list order, upright before turned, and keeps the lowest score.
  // All rules are brought to one form, a primary value and a secondary one for ties, where less is
  // better.
  Rect insert(int width, int height, int rule) {
    std::optional<Rect> best;
    long long bestPrimary = 0, bestSecondary = 0;
    for (const Rect& f : m_free)
      for (bool turned : {false, true}) {
        if (turned && !m_rotations) continue;
        const int w = turned ? height : width, h = turned ? width : height;
        // An exact fit is allowed, with nothing left over.
        if (f.width < w || f.height < h) continue;
        const long long leftH = f.width - w, leftV = f.height - h;
        const long long shortSide = std::min(leftH, leftV), longSide = std::max(leftH, leftV);
        long long primary = 0, secondary = 0;
        switch (rule) {
          case 0:
            primary = shortSide, secondary = longSide;
            break;
          case 1:
            primary = longSide, secondary = shortSide;
            break;
          case 2:
            primary = 1LL * f.width * f.height - 1LL * w * h, secondary = shortSide;
            break;
          case 3:
            // The lower edge after placing decides, then the smaller x: height 3 at y 0 gives 3
            // wherever x is.
            primary = f.y + h, secondary = f.x;
            break;
          default:
            // More contact is better but the lowest value wins, so the score is negated: 50
            // against 40 becomes -50 against -40. Unknown rules pass through here too and are
            // refused after the loop.
            primary = -contact({f.x, f.y, w, h});
        }
        // Both comparisons are strict, so on a full tie the candidate found first stays. This is
        // why the order of the free list matters.
        if (!best || primary < bestPrimary || (primary == bestPrimary && secondary < bestSecondary)) {
          best = Rect{f.x, f.y, w, h};
          bestPrimary = primary, bestSecondary = secondary;
        }
      }
    // Returning before place leaves both lists as they were after a refusal.
    if (!best || rule < 0 || rule > 4) return kNone;
    place(*best);
    return *best;
  }
  const Rects& freeRectangles() const { return m_free; }

 private:
  // Adds up the edge length that touches the bin's border or placed rectangles. At the corner of a
  // 32 × 16 bin, 14 × 4 scores 4 + 14 = 18. A rectangle that spans the bin counts that side once,
  // not twice.
  long long contact(const Rect& c) const {
    long long score = 0;
    if (c.x == 0 || c.right() == m_width) score += c.height;
    if (c.y == 0 || c.bottom() == m_height) score += c.width;
    // Length shared by two ranges: 0 to 20 and 0 to 30 share 20; ranges that are apart or meet at
    // one point share 0.
    auto common = [](int a0, int a1, int b0, int b1) {
      return a1 < b0 || b1 < a0 ? 0 : std::min(a1, b1) - std::max(a0, b0);
    };
    for (const Rect& u : m_used) {
      if (u.x == c.right() || u.right() == c.x) score += common(u.y, u.bottom(), c.y, c.bottom());
      if (u.y == c.bottom() || u.bottom() == c.y) score += common(u.x, u.right(), c.x, c.right());
    }
    return score;
  }
  // Cuts the new rectangle out of every free one it overlaps, then drops free rectangles that lie
  // inside others. For 40 × 20 at the corner of 64 × 64 the bin is replaced by (0, 20, 64, 44) and
  // (40, 0, 24, 64).
  void place(const Rect& n) {
    const std::size_t before = m_free.size();
    std::size_t visited = 0;
    // Only the entries present at the start are visited; pieces appended behind them are already
    // clear of the new rectangle. The index stands still after an erase, because the next entry
    // moves into its place.
    for (std::size_t i = 0; visited < before; ++visited) {
      // A copy is needed, since push_back may move the vector's storage.
      const Rect f = m_free[i];
      // Touching edges are no overlap. A request of zero width therefore doesn't cut the free
      // rectangle at whose left edge it was placed, only others that hold it in their interior.
      if (n.x >= f.right() || n.right() <= f.x || n.y >= f.bottom() || n.bottom() <= f.y) {
        ++i;
        continue;
      }
      // Up to four pieces follow, in the order above, below, left, right. Each spans the full
      // width or height of the old rectangle, so they overlap at the corners and keep the largest
      // free areas whole. A different order would change later ties.
      if (n.y > f.y && n.y < f.bottom()) m_free.push_back({f.x, f.y, f.width, n.y - f.y});
      if (n.bottom() < f.bottom()) m_free.push_back({f.x, n.bottom(), f.width, f.bottom() - n.bottom()});
      if (n.x > f.x && n.x < f.right()) m_free.push_back({f.x, f.y, n.x - f.x, f.height});
      if (n.right() < f.right()) m_free.push_back({n.right(), f.y, f.right() - n.right(), f.height});
      m_free.erase(m_free.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = 0; i < m_free.size(); ++i)
      for (std::size_t j = i + 1; j < m_free.size();) {
        // Of two equal rectangles this test removes the earlier, so the later one keeps its place
        // in the list.
        if (inside(m_free[i], m_free[j])) {
          m_free.erase(m_free.begin() + static_cast<std::ptrdiff_t>(i));
          // Another rectangle now stands at i and has to be compared with all those after it.
          j = i + 1;
        } else if (inside(m_free[j], m_free[i])) {
          m_free.erase(m_free.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
          ++j;
        }
      }
    // Only the contact score reads this list.
    m_used.push_back(n);
  }

  int m_width, m_height;
  bool m_rotations;
  Rects m_free, m_used;
};

TEST(KP_MaxRects, PlacesAndKeepsTheFreeListAsThePlainMethodDoes) {
  // A fixed seed again, so the step number in a failure message leads back to the same request.
  std::mt19937 engine(7051);
  // Up to 16384 the short-side fit takes a faster path than beyond.
  const std::pair<int, int> bins[] = {{64, 64}, {256, 32}, {1024, 1024}, {32768, 32768}};
  for (auto [binW, binH] : bins)
    for (int rule : kRules)
      for (bool rotations : {false, true}) {
        KP_MaxRects packer(binW, binH, rotations);
        ModelPacker model(binW, binH, rotations);
        // Sizes from 0 (which still split what they land inside) to a third of the bin.
        std::uniform_int_distribution<int> side(0, std::max(binW, binH) / 3);
        const std::string where = std::to_string(binW) + "x" + std::to_string(binH) + " rule " +
                                  std::to_string(rule) + (rotations ? " turning" : "");
        for (int misses = 0, step = 0; misses < 20; ++step) {
          // The divisors run through 1, 2, 3 for the width and 1, 2 for the height, so six steps
          // mix large, narrow and flat requests; at step 5 the width is a third and the height a
          // half.
          const int w = side(engine) / (step % 3 + 1), h = side(engine) / (step % 2 + 1);
          const Rect expected = model.insert(w, h, rule);
          // The assertions stop at the first difference, because once the lists part every later
          // step would differ as well.
          ASSERT_EQ(packer.insert(w, h, rule), expected) << where << " step " << step << " " << w << "x" << h;
          // Compared after refusals too, which must leave the list untouched.
          ASSERT_EQ(packer.freeRectangles(), model.freeRectangles()) << where << " step " << step;
          misses += expected == kNone;
        }
      }
}

}  // namespace
