#include "runtime/files/XmlDocument.hpp"

#include <cmath>
#include <vector>

#include "runtime/files/TextFile.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt {
namespace {

int lineOf(std::string_view text, std::ptrdiff_t offset) {
  int line = 1;
  for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i)
    if (text[static_cast<std::size_t>(i)] == '\n') ++line;
  return line;
}

// "Root/Child[2]": the element names from the root, with the position among same-named
// siblings when there are several.
std::string pathOf(const pugi::xml_node& node) {
  std::vector<std::string> parts;
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
    std::string part = n.name();
    int index = 1, count = 0;
    for (pugi::xml_node s = n.parent().child(n.name()); s; s = s.next_sibling(n.name())) {
      ++count;
      if (s == n) index = count;
    }
    if (count > 1) part.append("[").append(std::to_string(index)).append("]");
    parts.push_back(std::move(part));
  }
  std::string path;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!path.empty()) path.push_back('/');
    path.append(*it);
  }
  return path;
}

}  // namespace

XmlDocument XmlDocument::parse(std::string_view text, std::string source) {
  XmlDocument xml;
  xml.source_ = std::move(source);
  pugi::xml_parse_result result = xml.doc_.load_buffer(text.data(), text.size());
  if (!result)
    throw Error(xml.source_ + ": line " + std::to_string(lineOf(text, result.offset)) +
                ": malformed XML: " + result.description());
  if (!xml.doc_.document_element()) throw Error(xml.source_ + ": no root element");
  return xml;
}

XmlDocument XmlDocument::load(const std::string& path) { return parse(loadTextFile(path), path); }

pugi::xml_node XmlDocument::requireRoot(std::string_view name) const {
  pugi::xml_node r = root();
  if (name != r.name()) fail(r, "the root element must be <" + std::string(name) + ">");
  return r;
}

std::string XmlDocument::describe(const pugi::xml_node& node, std::string_view problem) const {
  std::string where = pathOf(node);
  return source_ + (where.empty() ? "" : ": " + where) + ": " + std::string(problem);
}

void XmlDocument::fail(const pugi::xml_node& node, std::string_view problem) const {
  throw Error(describe(node, problem));
}

std::string XmlDocument::requireText(const pugi::xml_node& node, const char* attribute) const {
  pugi::xml_attribute a = node.attribute(attribute);
  if (!a) fail(node, std::string("no attribute \"") + attribute + "\"");
  return a.value();
}

double XmlDocument::requireNumber(const pugi::xml_node& node, const char* attribute) const {
  std::string text = requireText(node, attribute);
  double value = textToNumber(text);
  if (text.empty() || !std::isfinite(value))
    fail(node, std::string("attribute \"") + attribute + "\" is not a number: \"" + text + "\"");
  return value;
}

double XmlDocument::numberOr(const pugi::xml_node& node, const char* attribute, double fallback) const {
  if (!node.attribute(attribute)) return fallback;
  return requireNumber(node, attribute);
}

}  // namespace rt
