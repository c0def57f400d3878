/*
 * Feeds small XML levels to KP_LevelFile::read() and checks either the structure or the error
 * message that comes back. Tile rows stay raw text in that structure and are split into cells by a
 * separate call to cellsOf(). Some missing or odd attributes fall back to defaults, whereas
 * others, such as a position that is not finite, stop the read with a message naming the file, the
 * element path and the problem. Variables are handed out as spans over a list in the result, so
 * the result has to stay alive while they are read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kovra/platform/utils/loader/KP_LevelFile.hpp"

namespace {

// An empty result means the file was accepted, so it cannot match an expected message by accident.
// The file name passed here is what those messages start with.
std::string errorOf(const std::string& xml) {
  try {
    KP_LevelFile::read(xml, "levels/level_09.xml");
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// "col:code+code" per cell that holds something.
std::string cells(std::string_view row, std::uint32_t roomCols = 20) {
  std::string out;
  for (const KP_LevelFile::Cell& cell : KP_LevelFile::cellsOf(row, roomCols)) {
    out += (out.empty() ? "" : " ") + std::to_string(cell.col) + ":";
    // An empty code still gets its plus sign, so "Aba-" shows as "0:Aba+" and the empty part does
    // not vanish from the comparison.
    for (std::size_t i = 0; i < cell.codes.size(); ++i) out += (i ? "+" : "") + std::string(cell.codes[i]);
  }
  return out;
}

TEST(LevelFile, RowEntriesAreSplitAtEverySingleBlank) {
  struct Case {
    const char* row;
    std::uint32_t roomCols;
    const char* expected;
  };
  // Each blank ends an entry, so "Aba", two blanks and "Dca" give Aba, an empty entry and Dca,
  // which lands in column 2. A cell is empty when its entry is empty or exactly "*"; "**" is a
  // code like any other. With five columns the last index is 4, so an Aba after four stars is read
  // and one after five is not.
  const Case cases[] = {
      {"Aba * Dca ", 20, "0:Aba 2:Dca"},  // a trailing blank makes one more, empty, entry
      {"Aba  Dca", 20, "0:Aba 2:Dca"},    // two blanks: an empty cell, later entries move right
      {"Aba-Dca * *", 20, "0:Aba+Dca"},   // "-" joins the codes of one cell, in order
      {"Aba-", 20, "0:Aba+"},             // an empty part is kept: it names no material
      {"", 20, ""},                       // an empty row
      {"Aba Aba Aba", 2, "0:Aba 1:Aba"},  // entries past the room's columns are not read
      {" Aba", 20, "1:Aba"},              // a leading blank is an empty first cell
      {"* * * *", 20, ""},
      // Runs of empty cells around codes, at and past the room's last column.
      {"* * * * * * * * Aba * * * * Dca", 20, "8:Aba 13:Dca"},
      {"* * * * * * * * * * * * * * * * * * * Aba", 20, "19:Aba"},
      {"* * * * * * * * * * * * * * * * * * * * Aba", 20, ""},
      {"* * * * Aba", 5, "4:Aba"},
      {"* * * * * Aba", 5, ""},
      {"* * * *  Aba", 20, "5:Aba"},
      {"* * * ** Aba", 20, "3:** 4:Aba"},
  };
  for (const Case& c : cases) EXPECT_EQ(cells(c.row, c.roomCols), c.expected) << '"' << c.row << '"';
}

TEST(LevelFile, ReadsEveryElementTheLoaderUses) {
  const KP_LevelFile file = KP_LevelFile::read(R"(<map cols="3" rows="4" commonBackground="Background_1">
  <settings levelTime="NaN" mood="calm"/>
  <room col="1" row="2" background="None" selected="1" name="ignored">
    <tiles><row string="Aba * "/><row string="Dca"/></tiles>
    <layers>
      <layer name="Dynamic_Front" type="objects">
        <object type="physic_object" className="Crate" name="c1" id="7" selected="1">
          <position x="78.9" y="364" rotation="90" sortingPriority="3"/>
          <dimensions scaleX="50" width="10"/>
          <flip horisontal="1"/>
          <variables><variable name="settings.speed" type="number" value="2.5"/></variables>
          <joints><joint id="5" objectID="2"/></joints>
        </object>
        <object type="sprite_object" className="Grass_1" smoothing="0"/>
      </layer>
    </layers>
    <variables><variable name="settings.disabled" type="boolean" value="0"/></variables>
  </room>
</map>)",
                                               "level.xml");
  EXPECT_EQ(file.cols, 3u);
  EXPECT_EQ(file.rows, 4u);
  EXPECT_EQ(file.commonBackground, "Background_1");
  // ASSERT is used where later lines would dereference a missing value or index a list that is too
  // short; after a failed EXPECT the test goes on.
  ASSERT_TRUE(file.settings);
  // Settings are kept as text pairs in file order. That is why levelTime="NaN" raises no error
  // here, unlike a NaN in a position.
  EXPECT_EQ(file.settings->size(), 2u);
  EXPECT_EQ((*file.settings)[1], (std::pair<std::string, std::string>{"mood", "calm"}));
  ASSERT_EQ(file.rooms.size(), 1u);
  const KP_LevelFile::Room& room = file.rooms[0];
  // A path gets an index only where siblings share the element's name, and the index counts from
  // 1: the lone room has none, the second row is row[2].
  EXPECT_EQ(room.element.path(), "map/room");
  EXPECT_EQ(room.col, 1u);
  EXPECT_EQ(room.row, 2u);
  EXPECT_EQ(room.background, "None");
  EXPECT_TRUE(room.selected);
  ASSERT_EQ(room.rows.size(), 2u);
  EXPECT_EQ(room.rows[0].cells, "Aba * ");
  EXPECT_EQ(room.rows[1].element.path(), "map/room/tiles/row[2]");
  ASSERT_TRUE(room.variables);
  EXPECT_EQ((*room.variables)[0].name, "settings.disabled");

  ASSERT_EQ(room.layers.size(), 1u);
  ASSERT_EQ(room.layers[0].objects.size(), 2u);
  const KP_LevelFile::Object& crate = room.layers[0].objects[0];
  EXPECT_EQ(crate.element.path(), "map/room/layers/layer/object[1]");
  EXPECT_EQ(crate.type, "physic_object");
  EXPECT_EQ(crate.className, "Crate");
  EXPECT_EQ(crate.name, "c1");
  EXPECT_EQ(crate.id, 7);
  EXPECT_TRUE(crate.selected);
  EXPECT_EQ(crate.x, 78);  // integers are cut toward zero
  EXPECT_EQ(crate.y, 364);
  EXPECT_EQ(crate.rotation, 90);
  EXPECT_EQ(crate.sortingPriority, 3u);
  EXPECT_TRUE(crate.hasDimensions);
  EXPECT_EQ(crate.scaleX, 50);
  // The dimensions element is there but has no scaleY, so this field tests false although
  // hasDimensions is true and scaleX is set.
  EXPECT_FALSE(crate.scaleY);
  EXPECT_EQ(crate.flipH, true);
  EXPECT_FALSE(crate.flipV);
  ASSERT_TRUE(crate.joints);
  EXPECT_EQ((*crate.joints)[0].id, 5u);
  EXPECT_EQ((*crate.joints)[0].objectID, 2u);

  const KP_LevelFile::Object& grass = room.layers[0].objects[1];
  EXPECT_EQ(grass.id, 0);  // missing: the next free id
  EXPECT_EQ(grass.smoothing, false);
  EXPECT_FALSE(grass.hasDimensions);
  EXPECT_FALSE(grass.variables);
  EXPECT_FALSE(grass.joints);
}

// The variables of a file are kept in one list: every entry must still see its own, and only its own.
TEST(LevelFile, EveryEntryKeepsItsOwnVariables) {
  // The first room lists its variables after its layers, the third before them, so a room's own
  // entries do not sit at a fixed place relative to those of its objects. Entries with no
  // variables, an empty element and one or more variables stand side by side, which exposes a
  // range that starts or ends one place off.
  const KP_LevelFile file = KP_LevelFile::read(R"(<map>
  <room><layers>
    <layer><object><variables><variable name="a"/><variable name="b"/></variables></object><object/></layer>
    <layer><object><variables/></object><object><variables><variable name="c"/></variables></object></layer>
  </layers><variables><variable name="r1"/></variables></room>
  <room><layers><layer><object/></layer></layers></room>
  <room><variables><variable name="r3"/></variables><layers><layer><object><variables>
    <variable name="d"/></variables></object></layer></layers></room>
</map>)",
                                               "level.xml");
  // Tells a missing variables element, shown as "none", from an empty one, shown as "". The spans
  // are read after the whole file has been parsed: one taken while the list was still growing
  // would point at freed memory once the list had moved.
  const auto names = [](const std::optional<std::span<const KP_LevelFile::Variable>>& variables) {
    if (!variables) return std::string("none");
    std::string out;
    for (const KP_LevelFile::Variable& v : *variables) out += std::string(v.name) + ";";
    return out;
  };
  std::vector<std::string> seen;
  for (const KP_LevelFile::Room& room : file.rooms) {
    for (const KP_LevelFile::Layer& layer : room.layers)
      for (const KP_LevelFile::Object& object : layer.objects) seen.push_back(names(object.variables));
    seen.push_back("room " + names(room.variables));
  }
  // Objects come before their room. The first room gives four entries for its objects and then r1;
  // the second has one bare object and no variables; the third gives d before r3, although r3
  // stands first in the file.
  EXPECT_EQ(seen, (std::vector<std::string>{"a;b;", "none", "", "c;", "room r1;", "none", "room none", "d;",
                                            "room r3;"}));
}

TEST(LevelFile, LooseValuesReadAsTheOriginalRuntimeReadThem) {
  // How strict the read is depends on the attribute: cols="x" on the map gives 0, whereas id="abc"
  // on an object is refused in the test of malformed files. Empty text is accepted for both id and
  // x and gives 0.
  const KP_LevelFile file = KP_LevelFile::read(
      R"(<map cols="x"><other col="2"/><room selected="0.9" col="-1"><layers><layer name="L">
           <object id=""><position x="" y="-0.9"/></object></layer></layers></room></map>)",
      "level.xml");
  EXPECT_EQ(file.cols, 0u);  // not a number: 0
  EXPECT_FALSE(file.commonBackground);
  EXPECT_FALSE(file.settings);
  ASSERT_EQ(file.rooms.size(), 2u);  // every child of the root but "settings" is a room
  EXPECT_EQ(file.rooms[0].col, 2u);
  EXPECT_EQ(file.rooms[0].background, "");  // missing: the empty name
  EXPECT_FALSE(file.rooms[1].selected);     // 0.9 cuts to 0
  // The -1 wraps in an unsigned 32-bit column to 4294967295, which is 2 to the power of 32 minus
  // 1. The read itself does not refuse it.
  EXPECT_EQ(file.rooms[1].col, 4294967295u);
  const KP_LevelFile::Object& object = file.rooms[1].layers[0].objects[0];
  EXPECT_EQ(object.id, 0);
  EXPECT_EQ(object.x, 0);
  // -0.9 is cut toward zero, not rounded down to -1.
  EXPECT_EQ(object.y, 0);
}

TEST(LevelFile, MalformedFilesNameTheFileTheElementAndTheProblem) {
  // The whole message is compared, so a changed path or wording fails a case just as a missing
  // check does. Some files hold an extra empty element only to bring an index into the path: the
  // second object turns the first into object[1].
  struct Case {
    const char* xml;
    const char* error;
  };
  // 65 by 64 is 4160 rooms, just over the limit of 4096. In the case after it the product would
  // wrap to 1 in 32 bits and pass, so the limit cannot be checked with a 32-bit multiplication.
  // Further down, an x of 2147483647 fits a 32-bit integer and is still refused, because positions
  // have a narrower range of their own. A scale of 0 is refused both as an attribute and as a
  // number variable whose dotted name ends in scaleY.
  const Case cases[] = {
      {"not a level", "levels/level_09.xml: line 1: malformed XML: No document element found"},
      {"<map cols='1'><room", "levels/level_09.xml: line 1: malformed XML: Error parsing start element tag"},
      {"<map cols='1' rows='1'><settings a='1'/></map>", "levels/level_09.xml: map: the level has no room"},
      {"<map cols='65' rows='64'><room/></map>",
       "levels/level_09.xml: map: a map of 65 by 64 rooms is larger than 4096 rooms"},
      {"<map cols='4294967295' rows='4294967295'><room/></map>",
       "levels/level_09.xml: map: a map of 4294967295 by 4294967295 rooms is larger than 4096 rooms"},
      {"<map><room><layers><layer><object><position rotation='a "
       "quarter'/></object></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object/position: rotation \"a quarter\" is not a finite "
       "number"},
      {"<map><room/><room><layers><layer><object/><object><dimensions scaleY='Infinity'/></object></layer>"
       "</layers></room></map>",
       "levels/level_09.xml: map/room[2]/layers/layer/object[2]/dimensions: scaleY \"Infinity\" is not a "
       "finite "
       "number"},  // Positions, rotations, sizes, ids and number variables: finite and inside their bounds.
      {"<map><room><layers><layer><object><position x='NaN'/></object></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object/position: x \"NaN\" is not a finite number"},
      {"<map><room><layers><layer><object><position y='Infinity'/></object></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object/position: y \"Infinity\" is not a finite number"},
      {"<map><room><layers><layer><object><position x='2147483647'/></object></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object/position: x \"2147483647\" is not from -1000000 to "
       "1000000"},
      {"<map><room><layers><layer><object><position "
       "rotation='1e300'/></object></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object/position: rotation \"1e300\" is not from -36000 to "
       "36000"},
      {"<map><room><layers><layer><object><dimensions scaleX='0'/></object></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object/dimensions: scaleX is 0: the object would have no "
       "size"},
      {"<map><room><layers><layer><object id='-1'/><object/></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object[1]: id \"-1\" is not from 0 to 2147483647"},
      {"<map><room><layers><layer><object id='abc'/></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object: id \"abc\" is not a finite number"},
      {"<map><room><layers><layer><object><variables><variable name='x' type='number' value='1e308'/>"
       "</variables></object></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object/variables/variable: number variable \"x\" "
       "\"1e308\" "
       "is not a finite number from -1000000000 to 1000000000"},
      {"<map><room><layers><layer><object><variables><variable name='rotation' type='number' value='NaN'/>"
       "</variables></object></layer></layers></room></map>",
       "levels/level_09.xml: map/room/layers/layer/object/variables/variable: number variable \"rotation\" "
       "\"NaN\" is not a finite number from -1000000000 to 1000000000"},
      {"<map><room><variables><variable name='a' type='number' value='1'/><variable name='view.scaleY' "
       "type='number' value='0'/></variables></room></map>",
       "levels/level_09.xml: map/room/variables/variable[2]: number variable \"view.scaleY\" is a scale of "
       "0"},
  };
  // The XML is added to the failure text because several cases expect nearly the same message and
  // would be hard to tell apart.
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.xml), c.error) << c.xml;
}

}  // namespace
