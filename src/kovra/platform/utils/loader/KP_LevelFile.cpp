#include "kovra/platform/utils/loader/KP_LevelFile.hpp"

#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

using Node = pugi::xml_node;

// "map/room[2]/layers/layer": element names from the root, with the position among
// same-named siblings where there are several (the form rt::XmlDocument's errors use).
std::string pathOf(const Node& node) {
  std::vector<std::string> parts;
  for (Node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
    std::string part = n.name();
    int index = 1, count = 0;
    for (Node s = n.parent().child(n.name()); s; s = s.next_sibling(n.name())) {
      ++count;
      if (s == n) index = count;
    }
    if (count > 1) part += "[" + std::to_string(index) + "]";
    parts.push_back(std::move(part));
  }
  std::string path;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

std::vector<Node> childElements(const Node& parent) {
  std::vector<Node> elements;
  for (Node child = parent.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) elements.push_back(child);
  return elements;
}

std::int32_t integerOf(const Node& node, const char* attribute) {
  return rt::textToInt(node.attribute(attribute).value());
}

std::uint32_t unsignedOf(const Node& node, const char* attribute) {
  return rt::textToUint(node.attribute(attribute).value());
}

bool flagOf(const Node& node, const char* attribute) { return integerOf(node, attribute) != 0; }

std::optional<bool> optionalFlag(const Node& node, const char* attribute) {
  if (!node.attribute(attribute)) return std::nullopt;
  return flagOf(node, attribute);
}

class Reader {
 public:
  explicit Reader(KP_LevelFile& file) : file_(file) {}

  void readRoot(const Node& root) {
    file_.rootElement = pathOf(root);
    file_.cols = unsignedOf(root, "cols");
    file_.rows = unsignedOf(root, "rows");
    if (std::uint64_t(file_.cols) * file_.rows > KP_LevelFile::MAX_ROOMS) {
      fail(root, "a map of " + rt::numberToText(file_.cols) + " by " + rt::numberToText(file_.rows) +
                     " rooms is larger than " + rt::numberToText(double(KP_LevelFile::MAX_ROOMS)) + " rooms");
    }
    if (pugi::xml_attribute background = root.attribute("commonBackground"))
      file_.commonBackground = background.value();
    if (Node settings = root.child("settings")) {
      file_.settings.emplace();
      for (pugi::xml_attribute a = settings.first_attribute(); a; a = a.next_attribute())
        file_.settings->emplace_back(a.name(), a.value());
    }
    for (const Node& element : childElements(root))
      if (std::strcmp(element.name(), "settings") != 0) file_.rooms.push_back(readRoom(element));
    if (file_.rooms.empty()) fail(root, "the level has no room");
  }

 private:
  KP_LevelFile::Room readRoom(const Node& element) {
    KP_LevelFile::Room room;
    room.element = pathOf(element);
    room.col = unsignedOf(element, "col");
    room.row = unsignedOf(element, "row");
    room.background = element.attribute("background").value();
    room.selected = flagOf(element, "selected");
    if (Node tiles = element.child("tiles"))
      for (const Node& row : childElements(tiles))
        room.rows.push_back({pathOf(row), row.attribute("string").value()});
    if (Node layers = element.child("layers"))
      for (const Node& layer : childElements(layers)) room.layers.push_back(readLayer(layer));
    if (Node variables = element.child("variables")) room.variables = readVariables(variables);
    return room;
  }

  KP_LevelFile::Layer readLayer(const Node& element) {
    KP_LevelFile::Layer layer;
    layer.element = pathOf(element);
    layer.name = element.attribute("name").value();
    for (const Node& object : childElements(element)) layer.objects.push_back(readObject(object));
    return layer;
  }

  KP_LevelFile::Object readObject(const Node& element) {
    KP_LevelFile::Object object;
    object.element = pathOf(element);
    object.type = element.attribute("type").value();
    object.className = element.attribute("className").value();
    object.name = element.attribute("name").value();
    object.id = integerOf(element, "id");
    object.selected = flagOf(element, "selected");
    object.smoothing = optionalFlag(element, "smoothing");
    if (Node position = element.child("position")) {
      object.x = integerOf(position, "x");
      object.y = integerOf(position, "y");
      object.rotation = optionalNumber(position, "rotation");
      if (position.attribute("sortingPriority"))
        object.sortingPriority = unsignedOf(position, "sortingPriority");
    }
    if (Node dimensions = element.child("dimensions")) {
      object.hasDimensions = true;
      object.scaleX = optionalNumber(dimensions, "scaleX");
      object.scaleY = optionalNumber(dimensions, "scaleY");
    }
    if (Node flip = element.child("flip")) {
      object.hasFlip = true;
      object.flipH = optionalFlag(flip, "horisontal");
      object.flipV = optionalFlag(flip, "vertical");
    }
    if (Node variables = element.child("variables")) object.variables = readVariables(variables);
    if (Node joints = element.child("joints")) {
      object.joints.emplace();
      for (const Node& joint : childElements(joints))
        object.joints->push_back({pathOf(joint), unsignedOf(joint, "id"), unsignedOf(joint, "objectID")});
    }
    return object;
  }

  std::vector<KP_LevelFile::Variable> readVariables(const Node& element) {
    std::vector<KP_LevelFile::Variable> variables;
    for (const Node& variable : childElements(element)) {
      variables.push_back({pathOf(variable), variable.attribute("name").value(),
                           variable.attribute("type").value(), variable.attribute("value").value()});
    }
    return variables;
  }

  // A transform number: a view given NaN or an infinity would carry it into bounds and bodies.
  std::optional<double> optionalNumber(const Node& node, const char* attribute) {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) return std::nullopt;
    const double value = rt::textToNumber(a.value());
    if (!std::isfinite(value))
      fail(node, std::string(attribute) + " \"" + a.value() + "\" is not a finite number");
    return value;
  }

  [[noreturn]] void fail(const Node& node, std::string_view problem) const {
    throw KP_Error(file_.describe(pathOf(node), problem));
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
