/*
 * Builds small layouts of ground and spikes in a room and checks the look each ground tile takes
 * from its neighbours, written as a short string such as "FFHH/L". Creating, updating or removing
 * a tile through the ground material also redraws the ground around it, so many checks look at a
 * tile that was placed earlier. The Ground tests run on both back ends with the same expected
 * strings, since the look is kept in TileData and not in drawn pixels. The last test needs no room
 * and compares the materials' settings and art slots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/constants/CallbackTypes.hpp"
#include "game/materials/GrassType.hpp"
#include "game/materials/GroundFront_1.hpp"
#include "game/materials/ITileWithData.hpp"
#include "game/materials/SpikesMaterial.hpp"
#include "game/materials/TileData.hpp"
#include "game/support/FixtureArt.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/physics/Material.hpp"

namespace {

using S = KP_TileShapeType;
using Cell = std::pair<std::uint32_t, std::uint32_t>;

// The cast is to a reference, so a view that is not an ITileWithData throws std::bad_cast instead
// of giving null.
TileData& look(const KP_Tile* tile) { return dynamic_cast<ITileWithData&>(*tile->view).getTileData(); }

// A tile's look in one word: the kinds of its quarters LU, LD, RU, RD, a slash and its grass.
std::string describe(const KP_Tile* tile) {
  // The letter's index is the kind: E is 0, F 1, H 2, V 3 and A 4. A quarter depends on the cell
  // beside it, the cell above or below it, and the diagonal cell between those two. With neither
  // of the first two filled it is F, with just the side one H, with just the vertical one V. With
  // both it is A when the diagonal cell is empty and E when that is filled too.
  static constexpr char KINDS[] = "EFHVA";
  const TileData& d = look(tile);
  std::string text;
  for (std::int32_t kind : {d.quadLU, d.quadLD, d.quadRU, d.quadRD}) text += KINDS[kind];
  // Grass is indexed the same way: E is none, F a lone tile, C the middle of a strip, L its left
  // end and R its right end.
  return text + "/" + "EFCLR"[d.grass];
}

// Both corners are included, so block(3, 3, 7, 7) gives 5 by 5 cells less the holes.
std::vector<Cell> block(std::uint32_t col0, std::uint32_t row0, std::uint32_t col1, std::uint32_t row1,
                        std::set<Cell> holes = {}) {
  std::vector<Cell> cells;
  for (std::uint32_t row = row0; row <= row1; ++row)
    for (std::uint32_t col = col0; col <= col1; ++col)
      if (!holes.count({col, row})) cells.push_back({col, row});
  return cells;
}

class Ground : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Both materials keep a pointer to the fixture's options, which therefore have to outlive the
    // tiles made from them.
    ground.mapOptions = spikes.mapOptions = &options;
    room = KP_Room::create(0, 0);
    room->initTiles(options.roomCols, options.roomRows);
    room->initPosition(options.roomWidth, options.roomHeight);
  }
  void TearDown() override { room->dispose(); }

  KP_Tile* put(std::uint32_t col, std::uint32_t row, std::uint32_t shape = S::RC1) {
    return ground.createTile(room, col, row, shape, 0);
  }
  // The tiles of a level's room are made row by row from the top, each row from the left.
  void build(const std::vector<Cell>& cells) {
    std::vector<Cell> order = cells;
    // A cell is column first, so the default order of pairs would run down the columns; the row
    // has to be compared first.
    std::sort(order.begin(), order.end(), [](const Cell& a, const Cell& b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    for (const Cell& c : order) put(c.first, c.second);
  }
  std::string at(std::uint32_t col, std::uint32_t row) const { return describe(room->headAt(col, row)); }

  // Declared first, so the back end is chosen before the other members are built and is destroyed
  // after them.
  gametest::BackEnd backEnd{GetParam()};
  KP_MapOptions options = gametest::gameOptions();
  GroundFront_1 ground;
  SpikesMaterial spikes;
  KP_Room* room = nullptr;
};

TEST_P(Ground, EachTileLooksAtItsEightNeighboursAndTheRoomBorder) {
  struct Case {
    const char* what;
    std::vector<Cell> cells;
    std::vector<std::pair<Cell, const char*>> looks;
  };
  // The room is 20 by 15 cells, and its border joins like ground but carries no grass. In the last
  // case tile (4, 4) has ground to its right and below it but none at (5, 5), so its lower right
  // quarter is A. Tile (5, 6) lies open under the hole, yet its grass is F: the tiles beside it
  // are covered and have none to join.
  const Case cases[] = {
      {"a lone tile", {{5, 5}}, {{{5, 5}, "FFFF/F"}}},
      {"a strip of three under open sky",
       {{4, 5}, {5, 5}, {6, 5}},
       {{{4, 5}, "FFHH/L"}, {{5, 5}, "HHHH/C"}, {{6, 5}, "HHFF/R"}}},
      {"under another tile", {{5, 4}, {5, 5}}, {{{5, 4}, "FVFV/F"}, {{5, 5}, "VFVF/E"}}},
      {"in the top row, under the border", {{5, 0}}, {{{5, 0}, "VFVF/E"}}},
      {"in column 0: the border is ground but holds no grass", {{0, 5}}, {{{0, 5}, "HHFF/F"}}},
      {"in column 0 with a neighbour", {{0, 5}, {1, 5}}, {{{0, 5}, "HHHH/L"}, {{1, 5}, "HHFF/R"}}},
      {"in the bottom row", {{5, 14}}, {{{5, 14}, "FVFV/F"}}},
      {"a bottom row", {{4, 14}, {5, 14}, {6, 14}}, {{{5, 14}, "HEHE/C"}}},
      {"in the bottom right corner", {{19, 14}}, {{{19, 14}, "FVHE/F"}}},
      {"a gap of one cell inside solid ground",
       block(3, 3, 7, 7, {{5, 5}}),
       {{{4, 4}, "EEEA/E"},
        {{5, 4}, "EHEH/E"},
        {{4, 5}, "EEVV/E"},
        {{6, 6}, "AEEE/E"},
        {{5, 3}, "HEHE/C"},
        {{3, 3}, "FVHE/L"},
        {{5, 6}, "HEHE/F"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.cells);
    for (const auto& [cell, expected] : c.looks)
      EXPECT_EQ(at(cell.first, cell.second), expected) << cell.first;
    // The next case shares the room, and tiles left behind would count as its neighbours.
    for (const Cell& cell : c.cells) room->headAt(cell.first, cell.second)->remove();
  }
}

TEST_P(Ground, MiddleGrassVariesWithTheColumnInsideTheRoom) {
  build(block(0, 3, 19, 3));
  // Columns 0 and 19 are skipped because the border has no grass, which makes them the ends of the
  // strip.
  for (std::uint32_t col = 1; col < 19; ++col) {
    ASSERT_EQ(look(room->headAt(col, 3)).grass, GrassType::C) << col;
    static constexpr std::array<const char*, 3> MIDDLE = {"Grass_C_1", "Grass_C_2", "Grass_C_3"};
    // The picture repeats every three columns: column 3 gives 3 % 3 = 0, which is Grass_C_1.
    EXPECT_EQ(TileData::getGrassClass(GrassType::C, col)->shortName(), MIDDLE[col % 3]);
  }
  // Grass kind E has no picture, and 7 lies past the last ground kind. Both lookups answer with
  // null.
  EXPECT_EQ(TileData::getGrassClass(GrassType::E, 4), nullptr);
  EXPECT_EQ(TileData::getGroundClass(7), nullptr);
}

TEST_P(Ground, SpikesAreNeverGround) {
  put(5, 5);
  // Spikes now lie below, to the left and above. If one of them counted as ground, the quarters on
  // its side would turn to H or V.
  spikes.createTile(room, 5, 6, S::RH2, 0);
  spikes.createTile(room, 4, 5, S::RV2, 0);
  spikes.createTile(room, 5, 4, S::RH2, 0);
  EXPECT_EQ(at(5, 5), "FFFF/F");
  // Ground laid over a spike tile counts, whatever lies under it in the cell.
  put(4, 5);
  EXPECT_EQ(at(5, 5), "HHFF/R");
}

TEST_P(Ground, ANewTileChangesItsNeighboursAndTheirLooksComeBackWhenItGoes) {
  KP_Tile* left = put(5, 5);
  KP_Tile* right = put(6, 5);
  KP_Tile* below = put(6, 6);
  EXPECT_EQ(describe(left), "FFHH/L");
  // The lower left quarter has ground to its left and below it but none at (5, 6), hence the A.
  EXPECT_EQ(describe(right), "HAFV/R");
  ground.removeTile(right);
  EXPECT_EQ(room->headAt(6, 5), nullptr);
  EXPECT_EQ(describe(left), "FFFF/F");
  EXPECT_EQ(describe(below), "FFFF/F");
  // removeTile takes the tile out of its cell and redraws the neighbours, but the caller still
  // holds the tile and has to dispose of it.
  right->dispose();
}

TEST_P(Ground, TheNewestGroundTileOfACellIsTheOneNeighboursRedrawAndReadTheGrassLockOf) {
  KP_Tile* older = put(5, 5);
  KP_Tile* newer = put(5, 5);
  EXPECT_EQ(room->headAt(5, 5), newer);
  look(older).lockGrass = true;  // a lock the neighbours do not read
  put(6, 5);
  EXPECT_EQ(describe(newer), "FFHH/L");
  EXPECT_EQ(describe(older), "FFFF/F") << "only the newest is redrawn";

  // A locked tile has no grass, and the strip beside it ends there.
  look(newer).lockGrass = true;
  // Setting the flag draws nothing by itself; the update works out the looks of this tile and its
  // neighbours again.
  EXPECT_EQ(ground.updateTile(newer, S::RC1, 0), newer);
  EXPECT_EQ(describe(newer), "FFHH/E");
  EXPECT_EQ(at(6, 5), "HHFF/F");
  // The tile at (6, 5) now begins a strip of its own. Its quarters still join the locked tile on
  // the left, since the lock affects just the grass.
  KP_Tile* third = put(7, 5);
  EXPECT_EQ(at(6, 5), "HHHH/L");
  EXPECT_EQ(describe(third), "HHFF/R");
}

TEST_P(Ground, UpdatingATileOfAnotherMaterialPutsGroundInItsCell) {
  KP_Tile* beside = put(4, 5);
  KP_Tile* spike = spikes.createTile(room, 5, 5, S::RH2, 0);
  EXPECT_EQ(describe(beside), "FFFF/F");
  KP_Tile* replaced = ground.updateTile(spike, S::ADV_RC, 0);
  EXPECT_NE(replaced, spike);
  // The spike tile is back in the pool, so its old pointer no longer stands for a tile of this
  // room.
  EXPECT_TRUE(spike->inFreeList());
  EXPECT_EQ(room->headAt(5, 5), replaced);
  EXPECT_EQ(replaced->next, nullptr);
  EXPECT_EQ(describe(beside), "FFHH/L");
  EXPECT_EQ(describe(replaced), "HHFF/R");
  EXPECT_TRUE(look(replaced).stones);
  EXPECT_EQ(ground.getTileCode(replaced), "AIa");

  // A ground tile keeps its cell and its look, and shows its new shape.
  EXPECT_EQ(ground.updateTile(replaced, S::RC1, 0), replaced);
  EXPECT_FALSE(look(replaced).stones);
  EXPECT_EQ(ground.getTileCode(replaced), "Aba");
  EXPECT_EQ(describe(replaced), "HHFF/R");
}

TEST_P(Ground, LevelTileCodesMakeSquareAndStonesTilesThatJoin) {
  KP_Tile* square = ground.createTileByCode("Aba", room, 5, 5);
  KP_Tile* stones = ground.createTileByCode("AIa", room, 6, 5);
  EXPECT_EQ(square->shapeIndex, std::uint32_t(S::RC1));
  EXPECT_EQ(stones->shapeIndex, std::uint32_t(S::ADV_RC));
  EXPECT_EQ(ground.getTileCode(square), "Aba");
  EXPECT_EQ(ground.getTileCode(stones), "AIa");
  EXPECT_EQ(describe(square), "FFHH/L");
  EXPECT_EQ(describe(stones), "HHFF/R");
  EXPECT_FALSE(look(square).stones);
  EXPECT_TRUE(look(stones).stones);
  // Cell (5, 5) starts at (260, 260). Grass of the left end reaches 4 to the left and 6 above, so
  // the box starts at (256, 254) and measures 4 + 52 by 6 + 52.
  EXPECT_EQ(square->bounds->getAsRectangle(), (rt::Rectangle{256, 254, 56, 58})) << "the grass reaches above";
}

INSTANTIATE_TEST_SUITE_P(BackEnds, Ground, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "Gpu" : "DisplayList";
});

TEST(LevelMaterials, HoldTheSettingsTheirTilesAndBodiesTake) {
  GroundFront_1 ground;
  EXPECT_EQ(ground.name, "Ground_1");
  EXPECT_EQ(ground.code, "A");
  EXPECT_TRUE(ground.enablePhysic);
  EXPECT_EQ(ground.textureName, "Texture_1");
  EXPECT_TRUE(ground.hasTexture);
  EXPECT_EQ(ground.textureClass->qualifiedName(), "Texture_1");
  ASSERT_TRUE(ground.physicCbType);
  EXPECT_EQ(*ground.physicCbType, CallbackTypes::GROUND());
  ASSERT_TRUE(ground.physicMaterial);
  EXPECT_EQ(ground.physicMaterial->staticFriction(), 7);
  EXPECT_EQ(ground.physicMaterial->dynamicFriction(), 7);
  EXPECT_EQ(ground.physicMaterial->rollingFriction(), 20);
  // The density is compared with the sand preset, so this check follows the preset's value, while
  // the frictions above are fixed numbers.
  EXPECT_EQ(ground.physicMaterial->density(),
            rt::physics::Material(rt::physics::MaterialPreset::sand).density());
  EXPECT_FALSE(ground.isFluid || ground.isSensor || ground.isKinematic);

  SpikesMaterial spikes;
  EXPECT_EQ(spikes.name, "Spikes");
  EXPECT_EQ(spikes.code, "D");
  EXPECT_TRUE(spikes.enablePhysic);
  EXPECT_TRUE(spikes.isFluid);
  EXPECT_FALSE(spikes.isSensor || spikes.isKinematic);
  EXPECT_EQ(spikes.physicMaterial, nullptr);
  ASSERT_TRUE(spikes.physicCbType);
  EXPECT_EQ(*spikes.physicCbType, CallbackTypes::SPIKES());
  EXPECT_NE(*spikes.physicCbType, CallbackTypes::GROUND());

  // Art slots: the ground's two full-cell shapes, the spikes' four halves; nothing else.
  const std::vector<std::pair<std::uint32_t, std::string>> groundArt = {{S::RC1, "Ground_F"},
                                                                        {S::ADV_RC, "Ground_F"}};
  const std::vector<std::pair<std::uint32_t, std::string>> spikesArt = {
      {S::RV1, "Spikes_L"}, {S::RV2, "Spikes_R"}, {S::RH1, "Spikes_U"}, {S::RH2, "Spikes_D"}};
  for (const auto& [material, art] :
       {std::pair<const KP_SimpleTileMaterial*, decltype(groundArt)*>{&ground, &groundArt},
        {&spikes, &spikesArt}}) {
    // Every shape is visited, so a slot filled by mistake fails as well as a missing one.
    for (std::uint32_t shape = 0; shape < S::TOTAL_SHAPES; ++shape) {
      auto expected = std::find_if(art->begin(), art->end(), [&](const auto& a) { return a.first == shape; });
      const KP_TileArt* slot = material->artOf(shape, 0);
      if (expected == art->end()) {
        EXPECT_EQ(slot, nullptr) << material->name << " shape " << shape;
        continue;
      }
      ASSERT_NE(slot, nullptr) << material->name << " shape " << shape;
      // std::get throws if the slot holds something other than a name.
      EXPECT_EQ(std::get<std::string>(*slot), expected->second);
      EXPECT_EQ(material->artOf(shape, 1), nullptr);
      EXPECT_FALSE(material->randomizeFlags.at(std::to_string(shape)));
    }
  }
}

}  // namespace
