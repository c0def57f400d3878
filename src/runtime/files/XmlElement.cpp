#include "runtime/files/XmlElement.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <pugixml.hpp>
#include <type_traits>

#include "runtime/files/XmlDocument.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt {
namespace {

// A pugixml handle is a wrapper of one node pointer: it is made and taken apart here, as the
// library's own constructor and accessor are calls into the shared library, many per element.
static_assert(sizeof(pugi::xml_node) == sizeof(pugi::xml_node_struct*) &&
              std::is_trivially_copyable_v<pugi::xml_node>);
pugi::xml_node nodeOf(pugi::xml_node_struct* node) { return std::bit_cast<pugi::xml_node>(node); }
pugi::xml_node_struct* structOf(pugi::xml_node node) { return std::bit_cast<pugi::xml_node_struct*>(node); }
// The same holds for an attribute's handle: its end is told without asking the library.
static_assert(sizeof(pugi::xml_attribute) == sizeof(pugi::xml_attribute_struct*) &&
              std::is_trivially_copyable_v<pugi::xml_attribute>);
bool isEnd(pugi::xml_attribute attribute) {
  return std::bit_cast<pugi::xml_attribute_struct*>(attribute) == nullptr;
}

// The first element among `node` and its next siblings, or an empty node.
pugi::xml_node elementFrom(pugi::xml_node node) {
  while (structOf(node) != nullptr && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

// `visit(child)` for each child element of `node`, in order, until it returns false.
template <class Visit>
void visitChildElements(pugi::xml_node node, Visit&& visit) {
  for (pugi::xml_node child = node.first_child(); structOf(child) != nullptr; child = child.next_sibling())
    if (child.type() == pugi::node_element && !visit(child)) return;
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

// Compared here, not by the C library: the names are short, and a call per attribute cost more
// than the loop. A letter of `name` is read only after the one before it matched a letter.
bool isName(const char* name, const char* wanted) {
  if (name[0] != wanted[0]) return false;
  std::size_t k = 0;
  while (wanted[k] != '\0' && name[k + 1] == wanted[k + 1]) ++k;
  return wanted[k] == '\0';
}

// The index of `name` among `names`, or names.size(); the first letters are compared first,
// as most names differ there.
std::size_t indexOfName(const char* name, std::span<const char* const> names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (isName(name, names[i])) return i;
  return names.size();
}

// `slots[i] = value` for the first attribute named `names[i]`, each slot starting empty (false).
// Walked by handle, not by the range's iterators, and no further than the last name wanted:
// every question to the library is a call.
template <class Slot>
void readNamedAttributes(pugi::xml_node node, std::span<const char* const> names, std::span<Slot> slots) {
  const std::span<const char* const> wanted = names.first(std::min(names.size(), slots.size()));
  std::size_t missing = wanted.size();
  if (missing == 0) return;
  for (pugi::xml_attribute a = node.first_attribute(); !isEnd(a); a = a.next_attribute()) {
    const std::size_t i = indexOfName(a.name(), wanted);
    if (i < wanted.size() && !slots[i]) {
      slots[i] = a.value();
      if (--missing == 0) return;
    }
  }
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
  std::fill(texts.begin(), texts.end(), std::nullopt);
  readNamedAttributes(nodeOf(node_), names, texts);
}

void XmlElement::attributeValues(std::span<const char* const> names, std::span<const char*> values) const {
  std::fill(values.begin(), values.end(), nullptr);
  readNamedAttributes(nodeOf(node_), names, values);
}

void XmlElement::firstChildren(std::span<const char* const> names, std::span<XmlElement> found) const {
  std::fill(found.begin(), found.end(), XmlElement());
  const std::span<const char* const> wanted = names.first(std::min(names.size(), found.size()));
  std::size_t missing = wanted.size();
  if (missing == 0) return;
  visitChildElements(nodeOf(node_), [&](pugi::xml_node child) {
    const std::size_t i = indexOfName(child.name(), wanted);
    if (i < wanted.size() && !found[i]) {
      found[i] = XmlElement(*document_, structOf(child));
      --missing;
    }
    return missing > 0;
  });
}

std::size_t XmlElement::childElementCount() const {
  std::size_t count = 0;
  visitChildElements(nodeOf(node_), [&](pugi::xml_node) {
    ++count;
    return true;
  });
  return count;
}

std::vector<std::pair<std::string, std::string>> XmlElement::attributes() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (pugi::xml_attribute a : nodeOf(node_).attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

XmlElement XmlElement::child(const char* name) const {
  pugi::xml_node first = nodeOf(node_).child(name);
  if (!first || first.type() != pugi::node_element) return {};
  return XmlElement(*document_, structOf(first));
}

std::vector<XmlElement> XmlElement::children() const {
  std::vector<XmlElement> out;
  appendChildren(out);
  return out;
}

void XmlElement::appendChildren(std::vector<XmlElement>& out) const {
  visitChildElements(nodeOf(node_), [&](pugi::xml_node child) {
    out.push_back(XmlElement(*document_, structOf(child)));
    return true;
  });
}

XmlElement XmlElement::elementOf(pugi::xml_node_struct* node) const {
  return node ? XmlElement(*document_, node) : XmlElement();
}

XmlElement XmlElement::firstChild() const {
  return elementOf(structOf(elementFrom(nodeOf(node_).first_child())));
}

XmlElement XmlElement::nextSibling() const {
  return elementOf(structOf(elementFrom(nodeOf(node_).next_sibling())));
}

std::string XmlElement::text() const {
  std::string out;
  for (pugi::xml_node node = nodeOf(node_).first_child(); node; node = node.next_sibling())
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
  return out;
}

bool XmlElement::hasChildElements() const {
  bool found = false;
  visitChildElements(nodeOf(node_), [&](pugi::xml_node) {
    found = true;
    return false;
  });
  return found;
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
