/*
 * Asks a space which bodies occupy an area, by a box in world coordinates, by a body already in
 * the space, and by a free shape placed and turned by the caller. A row of 52-pixel cells with
 * known occupants supplies the expected hits. Its box is moved by hand after the row's step, so
 * finding it there shows that queries read current positions. Contact listeners then query from
 * within a step: a begin listener gets its answer, a pre listener an error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

constexpr double kCell = 52;

// Sets the single bit 16, the one the button's mask leaves out; the other fields keep their
// defaults.
Filter probingSensor() {
  Filter f;
  f.sensorGroup = 16;
  return f;
}

// A row of cells: ground, spikes in the lower half, a floor button's sensor that probes do not
// see, a box, and nothing.
struct Row {
  // Declared before the bodies, so it is destroyed after them. Gravity points along positive y:
  // down is larger y.
  Space space{{{0, 980}, 10, 1.0 / 50}};
  Body ground{BodyType::staticBody, {0, 0}};
  Body spikes{BodyType::staticBody, {kCell, 0}};
  Body button{BodyType::staticBody, {2 * kCell + 26, 26}};
  Body box{BodyType::dynamicBody, {10 * kCell, -500}};

  Row() {
    ground.addShape(Shape::box(kCell, kCell, {26, 26}));
    // 26 tall about y 39, so it covers y 26 to 52.
    spikes.addShape(Shape::box(kCell, 26, {26, 39})).setFluid(true);
    Shape& pad = button.addShape(Shape::box(20, 20));
    pad.setSensor(true);
    Filter f;
    // All bits but 16: 16 & -17 is 0.
    f.sensorMask = -17;
    pad.setFilter(f);
    box.addShape(Shape::box(kCell, kCell, {26, 26}));
    for (Body* b : {&ground, &spikes, &button, &box}) space.addBody(*b);
    // Steps while the box is still far off at column 10, so a query relying on bounds from the
    // step would miss it in column 3.
    space.step();
    box.setPosition({3 * kCell, 0});  // placed by hand, no step since
  }
};

// `hits` indexes the test's `expected` array; `kind` is not checked when it is -1.
struct CellCase {
  const char* name;
  int column;
  Filter filter;
  int hits;  // -1: none
  ContactKind kind;
};

class CellQueryTest : public ::testing::TestWithParam<CellCase> {};

// The block cursor's question at press time: what occupies the cell, inset by a pixel?
TEST_P(CellQueryTest, ACellQueryFindsWhatOccupiesTheCellNow) {
  const CellCase& c = GetParam();
  Row row;
  // Column 3 gives x 157 to 207 inside the cell's 156 to 208, so neighbours sharing an edge stay
  // out.
  const Vec2 min{c.column * kCell + 1, 1};
  const std::vector<QueryHit> hits = row.space.queryBox(min, min + Vec2{kCell - 2, kCell - 2}, c.filter);
  if (c.hits < 0) {
    EXPECT_TRUE(hits.empty());
    return;
  }
  ASSERT_EQ(hits.size(), 1u);
  Body* expected[] = {&row.ground, &row.spikes, &row.button, &row.box};
  EXPECT_EQ(hits[0].body, expected[c.hits]);
  EXPECT_EQ(hits[0].shape, hits[0].body->shapes()[0].get());
  EXPECT_EQ(hits[0].kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CellQueryTest,
    ::testing::Values(CellCase{"ground", 0, probingSensor(), 0, ContactKind::solid},
                      CellCase{"spikes", 1, probingSensor(), 1, ContactKind::fluid},
                      CellCase{"buttonIgnoresTheProbe", 2, probingSensor(), -1, ContactKind::sensor},
                      CellCase{"buttonSeenByAnOrdinaryProbe", 2, {}, 2, ContactKind::sensor},
                      CellCase{"boxWhereItWasPut", 3, probingSensor(), 3, ContactKind::solid},
                      CellCase{"empty", 4, probingSensor(), -1, ContactKind::solid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellQueryTest, ABodysOwnQuerySkipsItselfAndTheCellsItLeft) {
  Row row;
  Body cursor(BodyType::kinematicBody, {1, 1});
  Shape& probe = cursor.addShape(Shape::box(kCell - 2, kCell - 2, {25, 25}));
  probe.setSensor(true);
  probe.setFilter(probingSensor());
  row.space.addBody(cursor);
  std::vector<QueryHit> hits = row.space.query(cursor);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].body, &row.ground);
  cursor.setPosition({3 * kCell + 1, 1});
  hits = row.space.query(cursor);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].body, &row.box);
  // The box is gone from the cell the moment it leaves the space.
  row.space.removeBody(row.box);
  EXPECT_TRUE(row.space.query(cursor).empty());
  // A free probe, placed and turned: a thin bar across the ground and spikes cells.
  Shape& bar = *Shape::box(80, 4).release();
  std::unique_ptr<Shape> owned(&bar);
  // The bar reaches from about x 12 to 92 across the border at 52, low enough to meet the spikes.
  hits = row.space.query(bar, {kCell, 45}, 0.1);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].body, &row.ground);
  EXPECT_EQ(hits[1].body, &row.spikes);
}

TEST(CellQueryTest, QueriesWorkFromContactListenersButNotInsideTheSimulation) {
  Row row;
  CallbackType groundType, boxType;
  row.ground.addCallbackType(groundType);
  // Its bottom starts 0.05 above the ground, so they meet within the three steps.
  Body faller(BodyType::dynamicBody, {26, -10.05});
  faller.addShape(Shape::box(20, 20));
  faller.addCallbackType(boxType);
  row.space.addBody(faller);
  std::size_t seen = 0;
  bool refused = false;
  row.space.listen(ContactEvent::begin, ContactKind::solid, boxType, groundType, [&](const Contact&) {
    seen = row.space.queryBox({1, 1}, {51, 51}).size();
  });
  // Caught here because an error that leaves a listener comes out of step().
  row.space.listen(ContactEvent::pre, ContactKind::solid, boxType, groundType, [&](const Contact&) {
    try {
      row.space.queryBox({1, 1}, {51, 51});
    } catch (const rt::Error&) {
      refused = true;
    }
  });
  for (int i = 0; i < 3; ++i) row.space.step();
  EXPECT_EQ(seen, 1u);
  EXPECT_TRUE(refused);
  EXPECT_THROW(row.space.queryBox({0, 0}, {0, 10}), rt::Error);  // a box without area
}

}  // namespace
}  // namespace rt::physics
