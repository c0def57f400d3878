#include "runtime/files/XmlElement.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "runtime/files/XmlDocument.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt {
namespace {

pugi::xml_node nodeOf(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

// The first element among `node` and its next siblings, or an empty node. An empty node's type
// is node_null, so one call per sibling tells both.
pugi::xml_node elementFrom(pugi::xml_node node) {
  for (pugi::xml_node_type type = node.type(); type != pugi::node_element; type = node.type()) {
    if (type == pugi::node_null) break;
    node = node.next_sibling();
  }
  return node;
}

// One step of a path: the name, with the position among same-named siblings where there are several.
std::string stepOf(std::string_view name, int position, int sameNamed) {
  std::string step(name);
  if (sameNamed > 1) step.append("[").append(std::to_string(position)).append("]");
  return step;
}

std::string joined(const std::string& parent, std::string step) {
  return parent.empty() ? step : parent + "/" + step;
}

// The index of `name` among `names`, or names.size(); the first letters are compared first,
// as most names differ there.
std::size_t indexOfName(const char* name, std::span<const char* const> names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (name[0] == names[i][0] && std::strcmp(name, names[i]) == 0) return i;
  return names.size();
}

}  // namespace

std::string XmlElement::pathOf(const pugi::xml_node& node) {
  if (!node || node.type() != pugi::node_element) return "";
  int position = 0, sameNamed = 0;
  for (pugi::xml_node s = node.parent().child(node.name()); s; s = s.next_sibling(node.name())) {
    ++sameNamed;
    if (s == node) position = sameNamed;
  }
  return joined(pathOf(node.parent()), stepOf(node.name(), position, sameNamed));
}

std::string XmlElement::path() const { return pathOf(nodeOf(node_)); }

std::string_view XmlElement::name() const { return nodeOf(node_).name(); }

bool XmlElement::hasAttribute(const char* name) const { return bool(nodeOf(node_).attribute(name)); }

std::string_view XmlElement::attribute(const char* name) const {
  return nodeOf(node_).attribute(name).value();
}

std::optional<std::string_view> XmlElement::attributeIf(const char* name) const {
  pugi::xml_attribute a = nodeOf(node_).attribute(name);
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

void XmlElement::attributeTexts(std::span<const char* const> names,
                                std::span<std::optional<std::string_view>> texts) const {
  for (std::optional<std::string_view>& text : texts) text.reset();
  const std::span<const char* const> wanted = names.first(std::min(names.size(), texts.size()));
  // Walked by handle, not by the range's iterators: fewer calls into the library per attribute.
  for (pugi::xml_attribute a = nodeOf(node_).first_attribute(); a; a = a.next_attribute()) {
    const std::size_t i = indexOfName(a.name(), wanted);
    if (i < texts.size() && !texts[i]) texts[i] = std::string_view(a.value());
  }
}

void XmlElement::firstChildren(std::span<const char* const> names, std::span<XmlElement> found) const {
  for (XmlElement& element : found) element = {};
  for (pugi::xml_node c = elementFrom(nodeOf(node_).first_child()); c; c = elementFrom(c.next_sibling())) {
    const std::size_t i = indexOfName(c.name(), names.first(std::min(names.size(), found.size())));
    if (i < found.size() && !found[i]) found[i] = XmlElement(*document_, c.internal_object());
  }
}

std::vector<std::pair<std::string, std::string>> XmlElement::attributes() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (pugi::xml_attribute a : nodeOf(node_).attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

XmlElement XmlElement::child(const char* name) const {
  pugi::xml_node first = nodeOf(node_).child(name);
  if (!first || first.type() != pugi::node_element) return {};
  return XmlElement(*document_, first.internal_object());
}

std::vector<XmlElement> XmlElement::children() const {
  std::vector<XmlElement> out;
  for (pugi::xml_node c = nodeOf(node_).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) out.push_back(XmlElement(*document_, c.internal_object()));
  return out;
}

XmlElement XmlElement::elementOf(pugi::xml_node_struct* node) const {
  return node ? XmlElement(*document_, node) : XmlElement();
}

XmlElement XmlElement::firstChild() const {
  return elementOf(elementFrom(nodeOf(node_).first_child()).internal_object());
}

XmlElement XmlElement::nextSibling() const {
  return elementOf(elementFrom(nodeOf(node_).next_sibling()).internal_object());
}

std::string XmlElement::text() const {
  std::string out;
  for (pugi::xml_node node = pugi::xml_node(node_).first_child(); node; node = node.next_sibling())
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
  return out;
}

bool XmlElement::hasChildElements() const {
  for (pugi::xml_node node = pugi::xml_node(node_).first_child(); node; node = node.next_sibling())
    if (node.type() == pugi::node_element) return true;
  return false;
}

std::string XmlElement::describe(std::string_view problem) const {
  const std::string where = path();
  return document_->source() + (where.empty() ? "" : ": " + where) + ": " + std::string(problem);
}

void XmlElement::fail(std::string_view problem) const { throw Error(describe(problem)); }

std::string XmlElement::requireText(const char* attribute) const {
  std::optional<std::string_view> text = attributeIf(attribute);
  if (!text) fail(std::string("no attribute \"") + attribute + "\"");
  return std::string(*text);
}

double XmlElement::requireNumber(const char* attribute) const {
  std::string text = requireText(attribute);
  double value = textToNumber(text);
  if (text.empty() || !std::isfinite(value))
    fail(std::string("attribute \"") + attribute + "\" is not a number: \"" + text + "\"");
  return value;
}

double XmlElement::numberOr(const char* attribute, double fallback) const {
  if (!hasAttribute(attribute)) return fallback;
  return requireNumber(attribute);
}

}  // namespace rt
