#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/files/XmlDocument.hpp"
#include "runtime/files/XmlElement.hpp"

// A level file as read, before anything is built from it: the room grid, the level settings and,
// room by room, the tile rows, the layers of objects with their transforms, variables and joint
// entries, in document order. The file keeps the parsed document: the texts of the entries are
// views into it, and every entry keeps its element, so that a failure while the level is built
// still names the file and the element (the path is worked out then, not for every element).
//
// Reading checks the form of the file only (XML, at least one room, numbers where numbers are
// read); what the file names (classes, layers, materials, partners of joints) the loader checks
// against the registries. Integer attributes read as whole numbers, a missing or non-numeric
// value giving 0, but for positions and ids, which like rotations, scales and number variables
// must be finite numbers inside their bounds; a flag is an integer where anything but 0 means true.
class KP_LevelFile {
 public:
  using Element = rt::XmlElement;

  struct Variable {
    Element element;
    std::string_view name;  // a dotted name walks into sub-objects
    std::string_view type;  // "string", "boolean" or "number"
    std::string_view value;
  };

  struct JointEntry {
    Element element;
    std::uint32_t id = 0;
    std::uint32_t objectID = 0;  // the partner object
  };

  struct Object {
    // Made member by member: value-initialising an object this size clears it whole first,
    // a block store slower than the members' own initialisers, once per object of a level.
    Object() noexcept {}

    Element element;
    std::string_view type;       // "simple_object", "physic_object" or "sprite_object"
    std::string_view className;  // a registered class, or the art of a sprite object
    std::string_view name;       // empty: the object is named after its class
    std::int32_t id = 0;         // 0: the next free id
    bool selected = false;
    std::optional<bool> smoothing;
    std::int32_t x = 0;  // room pixels
    std::int32_t y = 0;
    std::optional<double> rotation;  // degrees
    std::optional<std::uint32_t> sortingPriority;
    bool hasDimensions = false;
    std::optional<double> scaleX;  // percent
    std::optional<double> scaleY;
    bool hasFlip = false;
    std::optional<bool> flipH;
    std::optional<bool> flipV;
    std::optional<std::span<const Variable>> variables;  // a run of the file's allVariables
    std::optional<std::vector<JointEntry>> joints;
  };

  struct Layer {
    Element element;
    std::string_view name;
    std::vector<Object> objects;
  };

  struct Row {
    Element element;
    std::string_view cells;  // the `string` attribute: entries separated by single blanks
  };

  struct Room {
    Element element;
    std::uint32_t col = 0;
    std::uint32_t row = 0;
    std::string_view background;  // required: a missing attribute reads as the empty name
    bool selected = false;
    std::vector<Row> rows;
    std::vector<Layer> layers;
    std::optional<std::span<const Variable>> variables;  // a run of the file's allVariables
  };

  // One cell entry of a tile row: its column and the tile codes joined by "-", in order.
  struct Cell {
    std::uint32_t col;
    std::vector<std::string_view> codes;
  };

  // The largest room grid a file may ask for: every slot of the grid, and every cell of the
  // objects grid over it, is made when the level is loaded, rooms or no rooms.
  static constexpr std::uint64_t MAX_ROOMS = 4096;
  // Bounds on the numbers a level gives, far past any level: beyond them bounds invert, ids
  // wrap and bodies break, so the file is refused.
  static constexpr double MAX_POSITION = 1e6;    // room pixels, either way
  static constexpr double MAX_ROTATION = 36000;  // degrees, either way
  static constexpr double MAX_SCALE = 1e5;       // percent, either way; 0 is refused
  static constexpr double MAX_ID = 2147483647;   // ids from 0 (the next free one)
  static constexpr double MAX_VARIABLE = 1e9;    // a number variable, either way

  std::string source;                               // the file, as errors name it
  std::unique_ptr<const rt::XmlDocument> document;  // what the entries' texts and elements lie in
  Element rootElement;
  std::uint32_t cols = 0;
  std::uint32_t rows = 0;
  std::optional<std::string> commonBackground;
  std::optional<std::vector<std::pair<std::string, std::string>>> settings;
  std::vector<Room> rooms;
  // The variables of every entry, in document order, in one list: a level's objects would each
  // make a small list of their own.
  std::vector<Variable> allVariables;

  // Throws KP_Error "<source>: <element>: <problem>" for text that is not XML, a room grid of
  // more than MAX_ROOMS slots, a level without a room, and a position, rotation, scale, id or
  // number variable that is not a finite number inside its bound (an empty text reads as 0).
  static KP_LevelFile read(std::string_view text, std::string source);

  // "<source>: <element>: <problem>"
  std::string describe(const Element& element, std::string_view problem) const;

  // The cells of a row that lie in the first `roomCols` columns and hold something: entries
  // are separated by every single blank ("*" and empty entries are empty cells, so two blanks
  // in a row move the later entries one column to the right), and the codes of an entry by "-".
  static std::vector<Cell> cellsOf(std::string_view row, std::uint32_t roomCols);
  // The same cells, code by code in order, to `visit(col, code)`, without making a list.
  template <class Visit>
  static void forEachCode(std::string_view row, std::uint32_t roomCols, Visit&& visit);
};

template <class Visit>
void KP_LevelFile::forEachCode(std::string_view row, std::uint32_t roomCols, Visit&& visit) {
  // One pass over the characters; most entries are the one-letter "*" of an empty cell.
  const char* const end = row.data() + row.size();
  const char* start = row.data();
  for (std::uint32_t col = 0; col < roomCols; ++col) {
    // Four empty cells at a time: a room is mostly air.
    while (col + 4 < roomCols && end - start >= 8 && std::memcmp(start, "* * * * ", 8) == 0) {
      start += 8;
      col += 4;
    }
    const char* blank = start;
    while (blank != end && *blank != ' ') ++blank;
    const std::size_t length = static_cast<std::size_t>(blank - start);
    if (length > 1 || (length == 1 && *start != '*')) {
      const std::string_view entry(start, length);
      for (std::size_t part = 0, k = 0; k <= entry.size(); ++k) {
        if (k < entry.size() && entry[k] != '-') continue;
        visit(col, entry.substr(part, k - part));
        part = k + 1;
      }
    }
    if (blank == end) break;
    start = blank + 1;
  }
}
