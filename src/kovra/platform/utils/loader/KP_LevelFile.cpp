#include "kovra/platform/utils/loader/KP_LevelFile.hpp"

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

std::optional<bool> optionalFlag(const Element& element, const char* attribute) {
  if (!element.hasAttribute(attribute)) return std::nullopt;
  return flagOf(element, attribute);
}

class Reader {
 public:
  explicit Reader(KP_LevelFile& file) : file_(file) {}

  void readRoot(const Element& root) {
    file_.rootElement = root.path();
    file_.cols = unsignedOf(root, "cols");
    file_.rows = unsignedOf(root, "rows");
    if (std::uint64_t(file_.cols) * file_.rows > KP_LevelFile::MAX_ROOMS) {
      fail(root, "a map of " + rt::numberToText(file_.cols) + " by " + rt::numberToText(file_.rows) +
                     " rooms is larger than " + rt::numberToText(double(KP_LevelFile::MAX_ROOMS)) + " rooms");
    }
    if (std::optional<std::string_view> background = root.attributeIf("commonBackground"))
      file_.commonBackground = std::string(*background);
    if (Element settings = root.child("settings")) file_.settings = settings.attributes();
    for (const Element& element : root.children())
      if (element.name() != "settings") file_.rooms.push_back(readRoom(element));
    if (file_.rooms.empty()) fail(root, "the level has no room");
  }

 private:
  KP_LevelFile::Room readRoom(const Element& element) {
    KP_LevelFile::Room room;
    room.element = element.path();
    room.col = unsignedOf(element, "col");
    room.row = unsignedOf(element, "row");
    room.background = element.attribute("background");
    room.selected = flagOf(element, "selected");
    if (Element tiles = element.child("tiles"))
      for (const Element& row : tiles.children())
        room.rows.push_back({row.path(), std::string(row.attribute("string"))});
    if (Element layers = element.child("layers"))
      for (const Element& layer : layers.children()) room.layers.push_back(readLayer(layer));
    if (Element variables = element.child("variables")) room.variables = readVariables(variables);
    return room;
  }

  KP_LevelFile::Layer readLayer(const Element& element) {
    KP_LevelFile::Layer layer;
    layer.element = element.path();
    layer.name = element.attribute("name");
    for (const Element& object : element.children()) layer.objects.push_back(readObject(object));
    return layer;
  }

  KP_LevelFile::Object readObject(const Element& element) {
    KP_LevelFile::Object object;
    object.element = element.path();
    object.type = element.attribute("type");
    object.className = element.attribute("className");
    object.name = element.attribute("name");
    object.id = integerOf(element, "id");
    object.selected = flagOf(element, "selected");
    object.smoothing = optionalFlag(element, "smoothing");
    if (Element position = element.child("position")) {
      object.x = integerOf(position, "x");
      object.y = integerOf(position, "y");
      object.rotation = optionalNumber(position, "rotation");
      if (position.hasAttribute("sortingPriority"))
        object.sortingPriority = unsignedOf(position, "sortingPriority");
    }
    if (Element dimensions = element.child("dimensions")) {
      object.hasDimensions = true;
      object.scaleX = optionalNumber(dimensions, "scaleX");
      object.scaleY = optionalNumber(dimensions, "scaleY");
    }
    if (Element flip = element.child("flip")) {
      object.hasFlip = true;
      object.flipH = optionalFlag(flip, "horisontal");
      object.flipV = optionalFlag(flip, "vertical");
    }
    if (Element variables = element.child("variables")) object.variables = readVariables(variables);
    if (Element joints = element.child("joints")) {
      object.joints.emplace();
      for (const Element& joint : joints.children())
        object.joints->push_back({joint.path(), unsignedOf(joint, "id"), unsignedOf(joint, "objectID")});
    }
    return object;
  }

  std::vector<KP_LevelFile::Variable> readVariables(const Element& element) {
    std::vector<KP_LevelFile::Variable> variables;
    for (const Element& variable : element.children()) {
      variables.push_back({variable.path(), std::string(variable.attribute("name")),
                           std::string(variable.attribute("type")),
                           std::string(variable.attribute("value"))});
    }
    return variables;
  }

  // A transform number: a view given NaN or an infinity would carry it into bounds and bodies.
  std::optional<double> optionalNumber(const Element& element, const char* attribute) {
    const std::optional<std::string_view> text = element.attributeIf(attribute);
    if (!text) return std::nullopt;
    const double value = rt::textToNumber(*text);
    if (!std::isfinite(value))
      fail(element, std::string(attribute) + " \"" + std::string(*text) + "\" is not a finite number");
    return value;
  }

  [[noreturn]] void fail(const Element& element, std::string_view problem) const {
    throw KP_Error(file_.describe(element.path(), problem));
  }

  KP_LevelFile& file_;
};

}  // namespace

KP_LevelFile KP_LevelFile::read(std::string_view text, std::string source) {
  KP_LevelFile file;
  file.source = source;
  try {
    const rt::XmlDocument xml = rt::XmlDocument::parse(text, std::move(source));
    Reader(file).readRoot(xml.root());
  } catch (const KP_Error&) {
    throw;
  } catch (const rt::Error& error) {
    // Malformed XML: the document's own error names the file and the line.
    throw KP_Error(error.what());
  }
  return file;
}

std::string KP_LevelFile::describe(const std::string& element, std::string_view problem) const {
  return source + (element.empty() ? "" : ": " + element) + ": " + std::string(problem);
}

std::vector<KP_LevelFile::Cell> KP_LevelFile::cellsOf(std::string_view row, std::uint32_t roomCols) {
  std::vector<Cell> cells;
  std::size_t start = 0;
  for (std::uint32_t col = 0; col < roomCols && start <= row.size(); ++col) {
    const std::size_t blank = row.find(' ', start);
    const std::size_t end = blank == std::string_view::npos ? row.size() : blank;
    const std::string_view entry = row.substr(start, end - start);
    if (!entry.empty() && entry != "*") {
      Cell cell{col, {}};
      for (std::size_t part = 0;;) {
        const std::size_t dash = entry.find('-', part);
        cell.codes.push_back(
            entry.substr(part, dash == std::string_view::npos ? std::string_view::npos : dash - part));
        if (dash == std::string_view::npos) break;
        part = dash + 1;
      }
      cells.push_back(std::move(cell));
    }
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return cells;
}
