/*
 * Checks that rows of text become tiles in a room, and that bad text leaves no tile in it. Each
 * string is one room row, with cells split by spaces, "*" for an empty cell and "-" between codes
 * that share a cell. The reader finds each code's material by its first letter in the map and
 * returns the tiles it made. Failures are checked by exact message and by counting the tiles in
 * all the cell lists.
 */
#include <gtest/gtest.h>

#include "MapFixtures.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_TileRowReader.hpp"

namespace {

using map_test::RecordingMaterial;
using map_test::RecordingTileView;

class TileRows : public ::testing::Test {
 protected:
  void SetUp() override {
    KP_View::gpuMode = true;
    room = KP_Room::create(1, 1);
    room->initTiles(options.roomCols, options.roomRows);
    room->initPosition(options.roomWidth, options.roomHeight);
  }
  void TearDown() override { room->dispose(); }

  // Follows next from the head of each cell, so tiles stacked in one cell are counted one by one
  // and not as a single filled cell.
  std::size_t tileCount() const {
    std::size_t count = 0;
    for (const auto& column : room->tiles)
      for (KP_Tile* tile = nullptr; const KP_Tile* head : column)
        for (tile = const_cast<KP_Tile*>(head); tile; tile = tile->next) ++count;
    return count;
  }

  KP_MapOptions options = map_test::gameOptions();
  RecordingMaterial ground{"Ground_1", "A", true, options};
  RecordingMaterial spikes{"Spikes", "D", true, options};
  // Holds the addresses of the two materials above, so it is declared after them.
  KP_TileRowReader::Materials materials{{'A', &ground}, {'D', &spikes}};
  KP_Room* room = nullptr;
};

TEST_F(TileRows, RowsFillTheirCellsWithPlacedAndDrawnTiles) {
  // An empty string leaves its whole row empty but still counts as a row, so the third string
  // fills row 2. The four codes are Dfa, Aba, AIa and Dea.
  const std::vector<std::string> rows = {"* * Dfa", "", "Aba AIa-Dea *"};
  const std::vector<KP_Tile*> made = KP_TileRowReader::addTiles(*room, rows, materials);
  EXPECT_EQ(made.size(), 4u);
  EXPECT_EQ(tileCount(), 4u);
  KP_Tile* spike = room->tiles[2][0];
  ASSERT_NE(spike, nullptr);
  EXPECT_EQ(spike->material, &spikes);
  EXPECT_EQ(spike->shapeIndex, 5u);
  EXPECT_EQ(spike->x, (2u + 20u) * 52u);
  EXPECT_EQ(spike->y, 15u * 52u);
  EXPECT_EQ(dynamic_cast<RecordingTileView*>(spike->view)->drawn, "Spikes_5");
  // Joined codes share the cell; the last one heads it.
  KP_Tile* head = room->tiles[1][2];
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(spikes.getTileCode(head), "Dea");
  ASSERT_NE(head->next, nullptr);
  EXPECT_EQ(ground.getTileCode(head->next), "AIa");
  EXPECT_EQ(room->tiles[0][2]->shapeIndex, 1u);
  EXPECT_EQ(room->tiles[0][1], nullptr);
}

TEST_F(TileRows, BadInputNamesRoomCellAndCodeAndLeavesTheRoomEmpty) {
  struct Case {
    std::vector<std::string> rows;
    std::string message;
  };
  // The reader is stricter than createTileByCode, which takes "Ab" as "Aba". A "*" means empty
  // only when it stands alone, a trailing "-" asks for one more code, which is then empty, and two
  // spaces in a row make an empty entry at column 1.
  const Case cases[] = {
      {{"Aba Xba"}, "room_1_1, cell (1, 0): tile code \"Xba\": no tile material has the code \"X\"."},
      {{"Aba", "* AJa"},
       "room_1_1, cell (1, 1): tile code \"AJa\": the shape letter \"J\" is not a shape from \"a\" to "
       "\"I\"."},
      {{"* * A7a"},
       "room_1_1, cell (2, 0): tile code \"A7a\": the shape letter \"7\" is not a shape from \"a\" to "
       "\"I\"."},
      {{"Ab* "}, "room_1_1, cell (0, 0): tile code \"Ab*\": the art letter \"*\" is not a letter."},
      {{"Aba Ab"}, "room_1_1, cell (1, 0): tile code \"Ab\": a tile code has 3 characters."},
      {{"Aba-"}, "room_1_1, cell (0, 0): tile code \"\": a tile code has 3 characters."},
      {{"Aba  Aba"}, "room_1_1, cell (1, 0): an empty cell entry (\"*\" marks an empty cell)."},
      {{"Aba * * * * * * * * * * * * * * * * * * * Aba"}, "room_1_1, row 0: 21 cells, but the room has 20."},
      {std::vector<std::string>(16, "*"), "room_1_1: 16 tile rows, but the room has 15."},
  };
  for (const Case& c : cases) {
    try {
      KP_TileRowReader::addTiles(*room, c.rows, materials);
      ADD_FAILURE() << "accepted " << c.rows.back();
    } catch (const KP_Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // All cases share one room, so a tile left by one would also spoil the count of the next.
    EXPECT_EQ(tileCount(), 0u) << c.message;
  }
}

TEST_F(TileRows, ATileThatCannotBeMadeTakesTheEarlierOnesAway) {
  class FailingMaterial : public RecordingMaterial {
   public:
    using RecordingMaterial::RecordingMaterial;

   protected:
    void createTileView(KP_Tile*) override {}  // no view: the tile cannot be shown
  };
  FailingMaterial broken{"Broken", "B", false, options};
  materials['B'] = &broken;
  const std::size_t freeTiles = KP_Tile::pool().size();
  // Every code is well formed and B is in the map, so only making the tile can fail. Bba comes
  // last, after three good codes whose tiles must not stay.
  EXPECT_THROW(KP_TileRowReader::addTiles(*room, std::vector<std::string>{"Aba Dfa", "Aba Bba"}, materials),
               KP_Error);
  EXPECT_EQ(tileCount(), 0u);
  // The pool may have grown: a tile newly allocated for this call goes to the pool when it is
  // taken back.
  EXPECT_GE(KP_Tile::pool().size(), freeTiles);
}

}  // namespace
