/*
 * Turns level XML into plain entries. The text is parsed first, then one Reader walks the tree
 * from the root through rooms, layers and objects, checking bounded numbers on the way. Variables
 * of objects and rooms are gathered in one shared list, and the entries get their spans into it
 * after the walk, in reading order. Texts stay views into the parsed document, which the result
 * owns, so entries must not be used after it is gone. A refused value or malformed XML ends the
 * reading with a KP_Error.
 */
#include "kovra/platform/utils/loader/KP_LevelFile.hpp"

#include <array>
#include <cmath>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

using Element = rt::XmlElement;

std::int32_t integerOf(const Element& element, const char* attribute) {
  return rt::textToInt(element.attribute(attribute));
}

std::uint32_t unsignedOf(const Element& element, const char* attribute) {
  return rt::textToUint(element.attribute(attribute));
}

bool flagOf(const Element& element, const char* attribute) { return integerOf(element, attribute) != 0; }

// Keeps a missing attribute apart from one that reads as 0, so that the loader sets a flip only
// when the file gives one.
std::optional<bool> optionalFlag(const Element& element, const char* attribute) {
  const std::optional<std::string_view> text = element.attributeIf(attribute);
  if (!text) return std::nullopt;
  return rt::textToInt(*text) != 0;
}

// The values of the named attributes in one pass, null where an attribute is missing.
template <std::size_t N>
std::array<const char*, N> valuesOf(const Element& element, const char* const (&names)[N]) {
  // Starts uninitialised, so attributeValues has to write every slot, the missing ones too.
  std::array<const char*, N> values;
  element.attributeValues(names, values);
  return values;
}

// Absence is lost here, as a missing attribute and an empty one give the same text; optionalText
// is for values where the difference matters.
std::string_view textOf(const char* value) { return value ? std::string_view(value) : std::string_view(""); }
std::optional<std::string_view> optionalText(const char* value) {
  if (!value) return std::nullopt;
  return std::string_view(value);
}

// Fills one KP_LevelFile in a single walk. It serves for one readRoot call: the counts of
// variables are not cleared, so a second walk would pair its entries with the lengths of the
// first.
class Reader {
 public:
  explicit Reader(KP_LevelFile& file) : file_(file) {}

  void readRoot(const Element& root) {
    file_.rootElement = root;
    file_.cols = unsignedOf(root, "cols");
    file_.rows = unsignedOf(root, "rows");
    // Widened to 64 bits before multiplying: in 32 bits a grid of 65536 by 65536 would wrap to 0
    // and pass the limit.
    if (std::uint64_t(file_.cols) * file_.rows > KP_LevelFile::MAX_ROOMS) {
      fail(root, "a map of " + rt::numberToText(file_.cols) + " by " + rt::numberToText(file_.rows) +
                     " rooms is larger than " + rt::numberToText(double(KP_LevelFile::MAX_ROOMS)) + " rooms");
    }
    if (std::optional<std::string_view> background = root.attributeIf("commonBackground"))
      file_.commonBackground = std::string(*background);
    if (Element settings = root.child("settings")) file_.settings = settings.attributes();
    file_.rooms.reserve(root.childElementCount());
    // Any child element other than settings is read as a room, whatever it is called.
    for (Element element = root.firstChild(); element; element = element.nextSibling())
      if (element.name() != "settings") readRoom(element, file_.rooms.emplace_back());
    if (file_.rooms.empty()) fail(root, "the level has no room");
    viewVariables();
  }

 private:
  void readRoom(const Element& element, KP_LevelFile::Room& room) {
    room.element = element;
    room.col = unsignedOf(element, "col");
    room.row = unsignedOf(element, "row");
    room.background = element.attribute("background");
    room.selected = flagOf(element, "selected");
    if (Element tiles = element.child("tiles")) {
      const std::vector<Element>& rows = childrenOf(tiles);
      room.rows.reserve(rows.size());
      for (const Element& row : rows) room.rows.push_back({row, row.attribute("string")});
    }
    if (Element layers = element.child("layers")) {
      room.layers.reserve(layers.childElementCount());
      for (Element layer = layers.firstChild(); layer; layer = layer.nextSibling())
        readLayer(layer, room.layers.emplace_back());
    }
    // Read after the layers wherever it stands in the element, because viewVariables hands the
    // room its run after those of its objects.
    if (Element variables = element.child("variables")) readVariables(variables, room.variables);
  }

  void readLayer(const Element& element, KP_LevelFile::Layer& layer) {
    layer.element = element;
    layer.name = element.attribute("name");
    const std::vector<Element>& objects = childrenOf(element);
    layer.objects.reserve(objects.size());
    // The loop runs over the shared scratch list, so readObject must not call childrenOf; it
    // reaches its own children through firstChildren and nextSibling.
    for (const Element& object : objects) readObject(object, layer.objects.emplace_back());
  }

  // The child elements, gathered in one walk: counting them for a reserve would walk them twice.
  // The list is the reader's one scratch list, valid until the next call.
  const std::vector<Element>& childrenOf(const Element& element) {
    children_.clear();
    element.appendChildren(children_);
    return children_;
  }

  void readObject(const Element& element, KP_LevelFile::Object& object) {
    object.element = element;
    // The attributes of every object, read in one pass.
    static constexpr const char* names[] = {"type", "className", "name", "id", "selected", "smoothing"};
    const auto values = valuesOf(element, names);
    object.type = textOf(values[0]);
    object.className = textOf(values[1]);
    object.name = textOf(values[2]);
    // The bounds check comes before the cast, so the number always fits 32 bits. A fraction is cut
    // off: 7.9 gives id 7.
    object.id = static_cast<std::int32_t>(
        numberOr(element, "id", optionalText(values[3]), 0, KP_LevelFile::MAX_ID, 0));
    object.selected = values[4] && rt::textToInt(values[4]) != 0;  // a missing flag reads as 0
    if (values[5]) object.smoothing = rt::textToInt(values[5]) != 0;
    static constexpr const char* parts[] = {"position", "dimensions", "flip", "variables", "joints"};
    // found[i] answers parts[i], so the indexes used below must change together with the order of
    // the names.
    Element found[std::size(parts)];
    element.firstChildren(parts, found);
    if (const Element& position = found[0]) readPosition(position, object);
    if (const Element& dimensions = found[1]) {
      object.hasDimensions = true;
      object.scaleX = optionalScale(dimensions, "scaleX");
      object.scaleY = optionalScale(dimensions, "scaleY");
    }
    if (const Element& flip = found[2]) {
      object.hasFlip = true;
      object.flipH = optionalFlag(flip, "horisontal");
      object.flipV = optionalFlag(flip, "vertical");
    }
    if (const Element& variables = found[3]) readVariables(variables, object.variables);
    if (const Element& joints = found[4]) {
      object.joints.emplace();
      for (Element joint = joints.firstChild(); joint; joint = joint.nextSibling())
        object.joints->push_back({joint, unsignedOf(joint, "id"), unsignedOf(joint, "objectID")});
    }
  }

  void readPosition(const Element& element, KP_LevelFile::Object& object) {
    static constexpr const char* names[] = {"x", "y", "rotation", "sortingPriority"};
    const auto values = valuesOf(element, names);
    constexpr double most = KP_LevelFile::MAX_POSITION;
    // The bound keeps the cast within 32 bits, and fractions are cut toward zero: 12.7 gives 12
    // and -12.7 gives -12.
    object.x = static_cast<std::int32_t>(numberOr(element, "x", optionalText(values[0]), -most, most, 0));
    object.y = static_cast<std::int32_t>(numberOr(element, "y", optionalText(values[1]), -most, most, 0));
    constexpr double turns = KP_LevelFile::MAX_ROTATION;
    // Left unset when the attribute is missing, so that the loader does not touch the object's own
    // rotation.
    if (values[2]) object.rotation = checkedNumber(element, "rotation", values[2], -turns, turns);
    if (values[3]) object.sortingPriority = rt::textToUint(values[3]);
  }

  using Variables = std::optional<std::span<const KP_LevelFile::Variable>>;

  // Appends the variables to the file's list; the entry gets its view of them once the list is
  // complete and will not move (viewVariables).
  void readVariables(const Element& element, Variables& entry) {
    std::vector<KP_LevelFile::Variable>& all = file_.allVariables;
    const std::size_t first = all.size();
    static constexpr const char* names[] = {"name", "type", "value"};
    for (Element variable = element.firstChild(); variable; variable = variable.nextSibling()) {
      const auto values = valuesOf(variable, names);
      all.push_back({variable, textOf(values[0]), textOf(values[1]), textOf(values[2])});
      if (all.back().type == "number") checkNumberVariable(variable, all.back());
    }
    // The entry is marked with an empty span and the length of its run is queued. Both must happen
    // together, even for a run of no variables, as viewVariables takes one length for each marked
    // entry.
    entry.emplace();
    variableCounts_.push_back(all.size() - first);
  }

  // The entries' views, in the order their variables were read: each object of a room, then
  // the room.
  void viewVariables() {
    std::span<const KP_LevelFile::Variable> rest(file_.allVariables);
    const std::size_t* count = variableCounts_.data();
    // Cuts the next run off the front of the list. Lengths 2, 0 and 3 give the first entry
    // variables 0 and 1, the second an empty span and the third variables 2 to 4. One entry
    // visited out of order would shift the runs of those after it.
    const auto view = [&](Variables& entry) {
      if (!entry) return;
      entry = rest.first(*count);
      rest = rest.subspan(*count++);
    };
    for (KP_LevelFile::Room& room : file_.rooms) {
      for (KP_LevelFile::Layer& layer : room.layers)
        for (KP_LevelFile::Object& object : layer.objects) view(object.variables);
      view(room.variables);
    }
  }

  // A number variable sets a property as the transform does: the same bounds hold.
  void checkNumberVariable(const Element& element, const KP_LevelFile::Variable& variable) {
    const double value = rt::textToNumber(variable.value);
    const auto what = [&] { return "number variable \"" + std::string(variable.name) + "\" "; };
    if (!std::isfinite(value) || std::abs(value) > KP_LevelFile::MAX_VARIABLE)
      fail(element, what() + "\"" + std::string(variable.value) + "\" is not a finite number from -" +
                        rt::numberToText(KP_LevelFile::MAX_VARIABLE) + " to " +
                        rt::numberToText(KP_LevelFile::MAX_VARIABLE));
    const std::string_view name = variable.name;
    // The part after the last dot is the property itself: "body.scaleX" gives "scaleX", and a name
    // without a dot is taken whole.
    const std::string_view last =
        name.substr(name.rfind('.') == std::string_view::npos ? 0 : name.rfind('.') + 1);
    if (value == 0 && (last == "scaleX" || last == "scaleY" || last == "scale"))
      fail(element, what() + "is a scale of 0");
  }

  // A number of the file: a view given NaN, an infinity or a number past its bound would carry it
  // into bounds, ids and bodies. A missing attribute gives `fallback`.
  double numberOr(const Element& element, const char* attribute, std::optional<std::string_view> text,
                  double least, double most, double fallback) {
    return text ? checkedNumber(element, attribute, *text, least, most) : fallback;
  }

  double checkedNumber(const Element& element, const char* attribute, std::string_view text, double least,
                       double most) {
    const double value = rt::textToNumber(text);
    // Tested before the range, since NaN compares false with both bounds and would pass there.
    if (!std::isfinite(value))
      fail(element, std::string(attribute) + " \"" + std::string(text) + "\" is not a finite number");
    if (value < least || value > most)
      fail(element, std::string(attribute) + " \"" + std::string(text) + "\" is not from " +
                        rt::numberToText(least) + " to " + rt::numberToText(most));
    return value;
  }

  std::optional<double> optionalNumber(const Element& element, const char* attribute, double most) {
    const std::optional<std::string_view> text = element.attributeIf(attribute);
    if (!text) return std::nullopt;
    return checkedNumber(element, attribute, *text, -most, most);
  }

  std::optional<double> optionalScale(const Element& element, const char* attribute) {
    const std::optional<double> scale = optionalNumber(element, attribute, KP_LevelFile::MAX_SCALE);
    // An empty optional does not equal 0.0, so a missing scale passes and only a given 0 is
    // refused.
    if (scale == 0.0) fail(element, std::string(attribute) + " is 0: the object would have no size");
    return scale;
  }

  [[noreturn]] void fail(const Element& element, std::string_view problem) const {
    throw KP_Error(file_.describe(element, problem));
  }

  KP_LevelFile& file_;
  std::vector<std::size_t> variableCounts_;  // per entry with variables, in reading order
  std::vector<Element> children_;            // see childrenOf
};

}  // namespace

KP_LevelFile KP_LevelFile::read(std::string_view text, std::string source) {
  KP_LevelFile file;
  // Copied, because the parameter is moved into the parser below while describe needs the name for
  // failures found by the Reader.
  file.source = source;
  try {
    file.document = std::make_unique<const rt::XmlDocument>(rt::XmlDocument::parse(text, std::move(source)));
    Reader(file).readRoot(file.document->root());
  } catch (const KP_Error&) {
    // Caught ahead of rt::Error so that a failure from the Reader leaves with its message
    // unchanged, element included.
    throw;
  } catch (const rt::Error& error) {
    // Malformed XML: the document's own error names the file and the line.
    throw KP_Error(error.what());
  }
  // Views survive a move of the file: the document stays at its heap address, and a moved vector
  // keeps the buffer that the variable spans point into.
  return file;
}

std::string KP_LevelFile::describe(const Element& element, std::string_view problem) const {
  // An empty path drops its own colon as well, so the text reads "source: problem" and not
  // "source: : problem".
  const std::string path = element ? element.path() : std::string();
  return source + (path.empty() ? "" : ": " + path) + ": " + std::string(problem);
}

std::vector<KP_LevelFile::Cell> KP_LevelFile::cellsOf(std::string_view row, std::uint32_t roomCols) {
  std::vector<Cell> cells;
  forEachCode(row, roomCols, [&](std::uint32_t col, std::string_view code) {
    // Codes of one entry arrive one after another with the same column, so looking at the last
    // cell is enough to group them. "A1-B2 * C3" in a room of three columns gives column 0 with
    // two codes and column 2 with one.
    if (cells.empty() || cells.back().col != col) cells.push_back({col, {}});
    cells.back().codes.push_back(code);
  });
  return cells;
}
