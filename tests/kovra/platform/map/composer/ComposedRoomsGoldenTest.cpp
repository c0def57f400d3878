/*
 * Builds four rooms from fixed seeds, composes their physics bodies and compares a full text
 * description with a recorded file. The rooms must be filled before createMapPhysic, and the
 * description reads the bodies that call leaves in them. Outlines and bodies are written first,
 * then the places where dropped balls end up. The text depends on the order of everything written,
 * so a change in the order of outlines, bodies, tiles or points fails the test as surely as a
 * changed number.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "ComposerFixture.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using map_test::RecordingMaterial;
using S = KP_TileShapeType;
using Vec2 = rt::physics::Vec2;

const std::string kGolden = std::string(KOVRA_FIXTURES) + "/composer/composed-rooms.txt";

// Exact: a value that moves by one bit shows.
std::string exact(double value) {
  char text[32];
  // Seventeen significant digits are enough to tell any two doubles apart, and the longest such
  // text, about 24 characters, fits the buffer.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}
std::string exact(Vec2 v) { return exact(v.x) + "," + exact(v.y); }

class ComposedRooms : public ::testing::Test {
 protected:
  // Gives the three materials different physics, solid ground, kinematic sensor spikes and fluid
  // water, so that the sensor, fluid, material and callback entries in the text have something to
  // tell apart.
  ComposedRooms() {
    KP_View::gpuMode = true;
    ground.physicMaterial = rt::physics::Material::make(rt::physics::MaterialPreset::wood);
    ground.physicMaterial->setDensity(3);
    ground.physicCbType = rt::physics::CallbackType();
    spikes.isSensor = true;
    spikes.isKinematic = true;
    water.isFluid = true;
  }

  // Mostly whole ground cells, so outlines grow large and close loops around holes; any shape
  // of ground, halves of spikes over them and some water. Raw engine output keeps the rooms the
  // same on every standard library.
  void fill(KP_Room* room, unsigned seed) {
    std::mt19937 random(seed);
    // Gives 0 to n - 1 and uses up one engine output per call. Adding, dropping or reordering a
    // roll therefore changes every later tile of the room and the recorded text with it.
    const auto roll = [&](std::uint32_t n) { return std::uint32_t(random() % n); };
    const std::uint32_t halves[] = {S::RV1, S::RV2, S::RH1, S::RH2};
    for (std::uint32_t c = 0; c < options.roomCols; ++c) {
      for (std::uint32_t r = 0; r < options.roomRows; ++r) {
        // Out of 100, 0 to 39 give a full ground cell, 40 to 44 ADV_RC, 45 to 64 any ground shape,
        // 65 to 69 water, and 70 to 99 nothing.
        const std::uint32_t kind = roll(100);
        if (kind < 45) {
          ground.createTile(room, c, r, kind < 40 ? S::RC1 : S::ADV_RC, 0);
        } else if (kind < 65) {
          ground.createTile(room, c, r, roll(S::TOTAL_SHAPES), 0);
        } else if (kind < 70) {
          water.createTile(room, c, r, S::RC1, 0);
        }
        // A separate roll, so spikes can lie over ground or water or stand in a cell with nothing
        // else, in about 12 cells of 100.
        if (roll(100) < 12) spikes.createTile(room, c, r, halves[roll(4)], 0);
      }
    }
  }

  std::string materialName(const std::shared_ptr<rt::physics::Material>& material) const {
    // Names stand in for the pointers, whose addresses would differ from run to run.
    if (!material) return "standard";
    return material == ground.physicMaterial ? "ground" : "other";
  }

  void describeBody(std::ostream& out, const rt::physics::Body& body) const {
    out << " body type " << int(body.type()) << " at " << exact(body.position()) << " mass "
        << exact(body.mass()) << " moment " << exact(body.moment()) << " centre "
        << exact(body.centreOfMass()) << " ground " << body.record().isGround << " callbacks "
        << body.callbackTypes().size() << "\n  tiles";
    // The tile list is optional and read unchecked, so each body described must still have one.
    // The order of the tiles is part of the recorded text.
    for (const rt::Object* object : *body.record().tiles) {
      const auto* tile = static_cast<const KP_Tile*>(object);
      out << " " << tile->col << "-" << tile->row;
    }
    out << "\n";
    for (const auto& shape : body.shapes()) {
      out << "  shape sensor " << shape->sensor() << " fluid " << shape->fluid() << " material "
          << materialName(shape->material()) << ":";
      for (const Vec2& p : shape->points()) out << " " << exact(p);
      out << "\n";
    }
  }

  void describeRoom(std::ostream& out, KP_Room& room) const {
    out << "room " << room.col << "-" << room.row << "\n";
    // The outlines are composed here and not read from the bodies, so the text shows whether a
    // change lies in the outlines or in the bodies made from them.
    for (const auto& outline : KP_ShapeComposer::compose(room, options, true)) {
      out << " outline";
      for (const Vec2& p : outline) out << " " << exact(p);
      out << "\n";
    }
    for (const auto& body : room.bodies()) describeBody(out, *body);
  }

  // Balls dropped over every room come to rest on the composed bodies as they did before.
  void describeDrop(std::ostream& out) const {
    rt::physics::Space space({{0, 980}, 10, 1.0 / 50});
    std::vector<std::unique_ptr<rt::physics::Body>> balls;
    for (KP_Room* room : rooms) {
      for (const auto& body : room->bodies()) space.addBody(*body);
      for (int k = 0; k < 5; ++k) {
        // Five balls start 30 above the room's top edge, at 90, 280, 470, 660 and 850 from its
        // left, with radii from 11 to 15.
        const Vec2 from{room->x + 90.0 + 190 * k, room->y - 30.0};
        // The vector owns the balls through pointers, so a ball the space already knows does not
        // move in memory when the vector grows.
        balls.push_back(std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, from));
        balls.back()->addShape(rt::physics::Shape::circle(11 + k));
        space.addBody(*balls.back());
      }
    }
    for (int step = 0; step < 90; ++step) space.step();
    for (const auto& ball : balls) {
      char text[64];
      // Ten significant digits, fewer than for the bodies, so a difference further down in a
      // simulated position does not show.
      std::snprintf(text, sizeof text, "ball %.10g,%.10g\n", ball->position().x, ball->position().y);
      out << text;
    }
    // The balls are declared after the space and so destroyed before it, which means they have to
    // leave it first. The rooms' bodies outlive this space and are taken out too.
    for (const auto& ball : balls) space.removeBody(*ball);
    for (KP_Room* room : rooms)
      for (const auto& body : room->bodies()) space.removeBody(*body);
  }

  KP_MapOptions options = map_test::gameOptions(true);
  RecordingMaterial ground{"Ground_1", "A", true, options};
  RecordingMaterial spikes{"Spikes", "D", true, options};
  RecordingMaterial water{"Water", "W", true, options};
  std::vector<KP_Room*> rooms;
};

TEST_F(ComposedRooms, OutlinesBodiesShapesAndWhatLandsOnThemStayAsRecorded) {
  KP_Map map(options);
  map.init(2, 2);
  // Seeds 1 to 4 go to the rooms row by row, so the room at column 0, row 1 gets seed 3.
  unsigned seed = 1;
  for (std::uint32_t row = 0; row < 2; ++row) {
    for (std::uint32_t col = 0; col < 2; ++col) {
      rooms.push_back(map.addRoom(col, row));
      fill(rooms.back(), seed++);
    }
  }
  map.createMapPhysic();

  std::ostringstream described;
  // Described before the drop puts the bodies into a space, so the simulation cannot alter what is
  // written about them.
  for (KP_Room* room : rooms) describeRoom(described, *room);
  describeDrop(described);

  std::ostringstream golden;
  // A file that cannot be opened adds nothing, so the recorded text is then empty and the
  // comparison fails.
  golden << std::ifstream(kGolden).rdbuf();
  // The new text is saved only on a mismatch, so that the two files can be compared outside the
  // test.
  if (described.str() != golden.str()) {
    std::filesystem::create_directories(KOVRA_TEST_OUTPUT);
    std::ofstream(std::string(KOVRA_TEST_OUTPUT) + "/composed-rooms.txt") << described.str();
  }
  EXPECT_EQ(described.str(), golden.str()) << "the composed description is in " KOVRA_TEST_OUTPUT;
  map.clear();
}

}  // namespace
