#include <cmath>

#include "kovra/platform/core/LevelTestSupport.hpp"
#include "kovra/platform/map/KP_LevelSettings.hpp"
#include "kovra/platform/objects/KP_JointAxis.hpp"
#include "kovra/platform/objects/KP_JointsList.hpp"
#include "kovra/platform/objects/KP_SpriteObject.hpp"
#include "kovra/platform/utils/loader/KP_MapLoader.hpp"
#include "runtime/lang/DebugLog.hpp"

namespace {

using leveltest::Crate;
using leveltest::Marker;
using leveltest::Walker;

class MapLoader : public leveltest::Level {
 protected:
  // A one-room level of 1 by 1 rooms around the given objects of "Dynamic_Front".
  void openObjects(const std::string& objects, const std::string& roomExtra = "") {
    game->openLevel("<map cols='1' rows='1'><room background='None'>" + roomExtra +
                        "<layers><layer name='Dynamic_Front'>" + objects + "</layer></layers></room></map>",
                    1);
  }
  std::string codesAt(const KP_Room& room, std::uint32_t col, std::uint32_t row) const {
    std::string codes;
    for (KP_Tile* tile = room.headAt(col, row); tile; tile = tile->next)
      codes += (codes.empty() ? "" : " ") + tile->material->getTileCode(tile);
    return codes;
  }
  static std::size_t tileCount(const KP_Room& room) {
    std::size_t count = 0;
    for (const auto& column : room.tiles)
      for (const KP_Tile* head : column)
        for (const KP_Tile* t = head; t; t = t->next) ++count;
    return count;
  }
};

TEST_F(MapLoader, LoadsRoomsTilesSettingsAndObjectsIntoTheCore) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  const KP_Map& map = *core().map;
  ASSERT_EQ(map.cols, 3u);
  ASSERT_EQ(map.rows, 3u);
  const bool present[3][3] = {{true, false, false}, {true, true, true}, {true, true, false}};  // [col][row]
  for (std::uint32_t c = 0; c < 3; ++c)
    for (std::uint32_t r = 0; r < 3; ++r)
      EXPECT_EQ(map.getRoom(c, r) != nullptr, present[c][r]) << c << "," << r;

  // The selected room is the start room, though it is not the last one read.
  KP_Room* play = map.getRoom(1, 1);
  EXPECT_EQ(core().currentRoom, play);
  EXPECT_EQ(core().currentRoomCell().col, 1);
  EXPECT_EQ(core().currentRoomCell().row, 1);
  EXPECT_EQ(std::get<std::string>(*core().levelSettings->get("levelTime")), "NaN");
  EXPECT_EQ(std::get<bool>(*play->settings->get("disabled")), false);
  EXPECT_EQ(camera().view->commonBackgroundName(), "Box");
  EXPECT_EQ(camera().view->getViewAt(0), camera().view->commonBackground());

  EXPECT_EQ(codesAt(*play, 0, 14), "Aba");
  EXPECT_EQ(codesAt(*play, 10, 13), "Dca");
  EXPECT_EQ(codesAt(*play, 15, 13), "Dca Aba");  // the last code of an entry heads the cell
  EXPECT_EQ(codesAt(*play, 19, 0), "");
  EXPECT_EQ(codesAt(*map.getRoom(1, 2), 5, 0), "Aba");

  // Objects in world pixels, named, numbered and set up as the file says.
  Crate* crate = object<Crate>("crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->id, 1);
  EXPECT_EQ(crate->x(), 100 + 1040);
  EXPECT_EQ(crate->y(), 600 + 780);
  EXPECT_EQ(crate->layer, &layer("Dynamic_Front"));
  ASSERT_EQ(crate->bodies().size(), 1u);
  EXPECT_EQ(crate->body().position().x, 1140);  // bodies are built where the view stands
  Walker* walker = object<Walker>("walker");
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->step, 1);
  EXPECT_EQ(walker->sortingPriority, 1u);
  EXPECT_EQ(object("front")->sortingPriority, 3u);
  EXPECT_EQ(object<Crate>("far")->x(), 500);
  EXPECT_EQ(object("edge")->x(), 2080);
  auto* grass = object<KP_SpriteObject>("grass");
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->type, "sprite_object");
  EXPECT_EQ(grass->className(), "Box");
  EXPECT_EQ(grass->layer, &layer("Static_Back"));

  // Objects of an unregistered layer are not made and their ids stay free; the unnamed ones
  // get ids after the highest given one.
  EXPECT_FALSE(KP_GameObject::existObjectID(99));
  EXPECT_EQ(object("grass")->id, 11);
  EXPECT_EQ(object("front")->id, 12);
  EXPECT_EQ(object("below")->id, 16);
  EXPECT_EQ(core().liveObjectCount(), 11u);
}

TEST_F(MapLoader, TileRowsBeyondTheRoomAndCodesOfNoMaterialAddNothing) {
  // Rows 0 to 16: the first names an unknown material, rows 15 and 16 lie below the room's 15.
  std::string rows = "<row string='Xba Aba-Qza Aba'/>";
  for (int r = 1; r < 17; ++r) rows += std::string("<row string='") + (r >= 15 ? "Aba" : "*") + "'/>";
  openObjects("", "<tiles>" + rows + "</tiles>");
  const KP_Room& room = *core().currentRoom;
  EXPECT_EQ(codesAt(room, 0, 0), "");  // no material has the code "X"
  EXPECT_EQ(codesAt(room, 1, 0), "Aba");
  EXPECT_EQ(codesAt(room, 2, 0), "Aba");
  EXPECT_EQ(codesAt(room, 0, 14), "");
  EXPECT_EQ(tileCount(room), 2u);
}

// Rows as every level file writes them: a blank at the end, two blanks for a cell left out,
// codes joined by "-" (the last heads its cell), and codes of one or two letters.
TEST_F(MapLoader, TileRowsFillTheirCellsWithPlacedTilesAndShortCodesDecodeWithZeros) {
  openObjects("",
              "<tiles><row string='* * Dfa '/><row string=''/><row string='Aba  AIa-Dea * D Dc '/></tiles>");
  const KP_Room& room = *core().currentRoom;
  EXPECT_EQ(codesAt(room, 2, 0), "Dfa");
  const KP_Tile* spike = room.headAt(2, 0);
  ASSERT_NE(spike, nullptr);
  EXPECT_EQ(spike->shapeIndex, 5u);
  EXPECT_EQ(spike->x, 2u * 52u);
  EXPECT_EQ(spike->y, 0u);
  ASSERT_NE(spike->view, nullptr);
  EXPECT_EQ(codesAt(room, 0, 2), "Aba");
  EXPECT_EQ(codesAt(room, 1, 2), "");  // the empty entry between the two blanks
  EXPECT_EQ(codesAt(room, 2, 2), "Dea AIa");
  EXPECT_EQ(codesAt(room, 3, 2), "");
  EXPECT_EQ(codesAt(room, 4, 2), "Daa");  // "D": shape 0, art 0
  EXPECT_EQ(codesAt(room, 5, 2), "Dca");  // "Dc": art 0
  EXPECT_EQ(room.headAt(5, 2)->shapeIndex, 2u);
  EXPECT_EQ(room.headAt(2, 2)->y, 2u * 52u);
}

// Rows of the room's 20 cells that are air but for their last or first letters.
TEST_F(MapLoader, RowsThatAreAlmostAllAirStillMakeTheTilesTheyName) {
  std::string air;
  for (int c = 0; c < 19; ++c) air += "* ";
  const std::string rows[] = {air + "Aba ",  air + "Aba",  air + "* ", air + "*",
                              air + "* Aba", "Aba " + air, air + "A",  air + "D "};
  std::string tiles;
  for (const std::string& row : rows) tiles += "<row string='" + row + "'/>";
  openObjects("", "<tiles>" + tiles + "</tiles>");
  const KP_Room& room = *core().currentRoom;
  EXPECT_EQ(codesAt(room, 19, 0), "Aba");
  EXPECT_EQ(codesAt(room, 19, 1), "Aba");
  EXPECT_EQ(codesAt(room, 0, 5), "Aba");
  EXPECT_EQ(codesAt(room, 19, 6), "Aaa");
  EXPECT_EQ(codesAt(room, 19, 7), "Daa");
  EXPECT_EQ(tileCount(room), 5u);  // the air rows and the code past the last column make none
}

TEST_F(MapLoader, PlacesEachObjectByItsPositionScaleFlipRotationAndVariables) {
  rt::DebugLog::clear();
  openObjects(R"(
      <object type="simple_object" className="Marker" name="plain"><position x="78.9" y="364"/></object>
      <object type="simple_object" className="Marker" name="scaled"><position x="10" y="20" rotation="90"/>
        <dimensions scaleX="50" scaleY="200"/><flip horisontal="1" vertical="0"/></object>
      <object type="simple_object" className="Walker">
        <variables>
          <variable name="step" type="number" value="-4.5"/>
          <variable name="name" type="string" value="renamed"/>
          <variable name="enableTweener" type="boolean" value="7"/>
          <variable name="nope" type="number" value="1"/>
          <variable name="step" type="colour" value="3"/>
          <variable name="missing.step" type="number" value="3"/>
        </variables>
      </object>)");
  Marker* plain = object<Marker>("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->x(), 78);
  EXPECT_EQ(plain->y(), 364);
  EXPECT_EQ(plain->scaleX(), 1);
  Marker* scaled = object<Marker>("scaled");
  EXPECT_DOUBLE_EQ(scaled->scaleX(), -0.5);  // mirrored, its size kept
  EXPECT_DOUBLE_EQ(scaled->scaleY(), 2);
  EXPECT_TRUE(scaled->flipH());
  EXPECT_FALSE(scaled->flipV());
  EXPECT_DOUBLE_EQ(scaled->rotation(), 90);

  Walker* walker = object<Walker>("renamed");
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->step, -4.5);
  EXPECT_TRUE(walker->enableTweener);
  std::vector<std::string> traces;
  for (const std::string& line : rt::DebugLog::lines())
    if (line.rfind("Unable to set", 0) == 0) traces.push_back(line);
  EXPECT_EQ(traces, (std::vector<std::string>{"Unable to set nope in KP_GameObject [renamed]"}));
}

TEST_F(MapLoader, RoomVariablesWalkIntoTheSettingsBagAndStartAgainFromTheRoom) {
  rt::DebugLog::clear();
  openObjects("", R"(<variables>
      <variable name="settings.disabled" type="boolean" value="1"/>
      <variable name="settings.speed" type="number" value="2.5"/>
      <variable name="settings.speed.deeper" type="number" value="1"/>
      <variable name="plain" type="string" value="x"/>
    </variables>)");
  const KP_Room& room = *core().currentRoom;
  EXPECT_EQ(std::get<bool>(*room.settings->get("disabled")), true);
  EXPECT_EQ(std::get<double>(*room.settings->get("speed")), 2.5);
  EXPECT_EQ(rt::DebugLog::lines().back(), "Unable to set plain in room_0_0");
}

TEST_F(MapLoader, TheStartRoomIsTheLastSelectedOrElseTheLastRead) {
  struct Case {
    const char* selected[3];
    std::uint32_t startCol;
  };
  const Case cases[] = {
      {{"0", "0", "0"}, 2}, {{"1", "0", "1"}, 2}, {{"1", "1", "0"}, 1}, {{"0", "1", "0"}, 1}};
  for (const Case& c : cases) {
    std::string rooms;
    for (int col = 0; col < 3; ++col)
      rooms +=
          "<room col='" + std::to_string(col) + "' background='None' selected='" + c.selected[col] + "'/>";
    game->openLevel("<map cols='3' rows='1'>" + rooms + "</map>", 1);
    EXPECT_EQ(core().currentRoom->col, c.startCol);
  }
}

TEST_F(MapLoader, JointsLinkTheObjectsThatNameThemInLoadOrder) {
  openObjects(R"(
      <object type="simple_object" className="Marker" name="b" id="2"/>
      <object type="simple_object" className="Marker" name="a" id="1"><joints><joint id="5" objectID="2"/></joints></object>
      <object type="simple_object" className="Marker" name="c" id="3"><joints><joint id="6" objectID="4"/></joints></object>
      <object type="simple_object" className="Marker" name="d" id="4"><joints><joint id="6" objectID="3"/></joints></object>
      <object type="simple_object" className="Marker" name="e" id="7"><joints><joint id="8" objectID="3"/></joints></object>)");
  KP_Joint* five = KP_Joint::getJointByID(5);
  ASSERT_NE(five, nullptr);
  EXPECT_TRUE(five->complete());
  EXPECT_EQ(five->firstObject, object("b"));  // the partner loaded first becomes the first object
  EXPECT_EQ(five->secondObject, object("a"));
  KP_Joint* six = KP_Joint::getJointByID(6);
  EXPECT_EQ(six->firstObject, object("c"));
  EXPECT_EQ(six->secondObject, object("d"));
  // Named by one side only, after its partner: complete too, with the partner first.
  KP_Joint* eight = KP_Joint::getJointByID(8);
  EXPECT_EQ(eight->firstObject, object("c"));
  EXPECT_EQ(eight->secondObject, object("e"));
  // Each end names the object at the other end, newest first.
  const KP_JointAxis* end = object("c")->jointsList->firstItem;
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->object, object("e"));
  ASSERT_NE(end->next, nullptr);
  EXPECT_EQ(end->next->object, object("d"));

  // Destroying an object of a joint leaves its partner's list empty.
  object("a")->destructor();
  EXPECT_EQ(object("b")->jointsList->firstItem, nullptr);
}

TEST_F(MapLoader, AnObjectMayNameItselfAsAJointsPartner) {
  openObjects(R"(<object type="simple_object" className="Marker" name="a" id="1">
      <joints><joint id="5" objectID="1"/></joints></object>)");
  KP_Joint* five = KP_Joint::getJointByID(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->firstObject, object("a"));
  EXPECT_EQ(five->secondObject, object("a"));
  game->clear();
  EXPECT_TRUE(KP_Joint::getAllJoints().empty());
}

TEST_F(MapLoader, AHalfMadeJointStaysHalfMadeAndGoesWithTheLevel) {
  openObjects(R"(
      <object type="simple_object" className="Marker" name="a" id="1"><joints><joint id="5" objectID="2"/></joints></object>
      <object type="simple_object" className="Marker" name="b" id="2"/>)");
  KP_Joint* five = KP_Joint::getJointByID(5);
  ASSERT_NE(five, nullptr);
  EXPECT_FALSE(five->complete());
  EXPECT_EQ(five->firstObject, object("a"));
  // Its object may end before the level does.
  object("a")->destructor();
  KP_WorldStore::releaseParked();
  game->clear();
  EXPECT_TRUE(KP_Joint::getAllJoints().empty());
}

TEST_F(MapLoader, EveryLoadStartsTheIdsAgain) {
  openObjects(R"(<object type="simple_object" className="Marker" name="a" id="40"/>
                 <object type="simple_object" className="Marker" name="b"/>)");
  EXPECT_EQ(object("b")->id, 41);
  openObjects(R"(<object type="simple_object" className="Marker" name="c"/>)");
  EXPECT_EQ(object("c")->id, 1);
  EXPECT_FALSE(KP_GameObject::existObjectID(40));
}

// Two objects of a file may give the same id; the registry maps it to the later one, and the
// first one's end must not take the entry of the object that holds it now.
TEST_F(MapLoader, DestroyingAnObjectKeepsTheIdEntryOfTheObjectThatHoldsItNow) {
  openObjects(R"(<object type="simple_object" className="Marker" name="first" id="5"/>
                 <object type="simple_object" className="Marker" name="second" id="5"/>)");
  KP_GameObject* second = KP_GameObject::getObjectByID(5);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name(), "second");
  KP_GameObject* first = nullptr;
  for (KP_GameObject* o = game->staticObjects.firstItem; o; o = o->next())
    if (o->name() == "first") first = o;
  ASSERT_NE(first, nullptr);
  first->destructor();
  EXPECT_EQ(KP_GameObject::getObjectByID(5), second);
}

TEST_F(MapLoader, InEditorModeSelectionFlagsStayAndSeeThroughTilesAreFaded) {
  game->clear();
  KP_MapLoader editor(core(), 2, true);
  for (KP_SimpleTileMaterial* material : core().materials)
    material->transparentPreview = material->code == "D";
  editor.loadMap(R"(<map cols="1" rows="1"><room background="None" selected="1">
      <tiles><row string="Aba Dca"/></tiles>
      <layers><layer name="Blocks"><object type="simple_object" className="Marker" name="m" selected="1">
        <position x="10" y="20"/></object></layer></layers></room></map>)",
                 "editor.xml");
  const KP_Room& room = *core().map->getRoom(0, 0);
  EXPECT_TRUE(room.selected());
  EXPECT_EQ(room.headAt(0, 0)->view->alpha(), 1);
  EXPECT_DOUBLE_EQ(room.headAt(1, 0)->view->alpha(), 0.35);
  KP_GameObject* marker = KP_GameObject::getObjectByID(1);
  EXPECT_TRUE(marker->selected());
  EXPECT_TRUE(marker->editorMode);
  EXPECT_EQ(marker->x(), 20);  // the position factor
  EXPECT_EQ(marker->y(), 40);
}

}  // namespace
