#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace rt {

class XmlDocument;

// One element of a parsed XmlDocument: a handle of two pointers, valid while its document
// lives; an empty one (no such element) is false. Its path from the root, "map/room[2]/tiles/row[3]"
// (the element names, with the position among same-named siblings where there are several), is
// worked out when asked for, which only errors do, so walking a document makes no strings.
class XmlElement {
 public:
  XmlElement() = default;

  explicit operator bool() const noexcept { return node_ != nullptr; }
  std::string_view name() const;
  std::string path() const;

  bool hasAttribute(const char* name) const;
  // The attribute's text; "" when it is missing.
  std::string_view attribute(const char* name) const;
  std::optional<std::string_view> attributeIf(const char* name) const;
  // The texts of the named attributes in one pass over the element's attributes: `texts[i]` is
  // the text of `names[i]` (the first, should the name repeat), empty when it is missing.
  void attributeTexts(std::span<const char* const> names,
                      std::span<std::optional<std::string_view>> texts) const;
  // The same, a missing attribute's text being null: for readers of many elements, which then
  // have no optionals to clear.
  void attributeValues(std::span<const char* const> names, std::span<const char*> values) const;
  // Every attribute, name and text, in document order.
  std::vector<std::pair<std::string, std::string>> attributes() const;

  // The text inside the element (its character data, markup inside it skipped).
  std::string text() const;
  // Whether the element holds other elements, and how many.
  bool hasChildElements() const;
  std::size_t childElementCount() const;

  // The first child element of that name, or an empty handle.
  XmlElement child(const char* name) const;
  // The child elements in document order.
  std::vector<XmlElement> children() const;
  // The same, appended to `out`: a reader of many elements keeps one list for all.
  void appendChildren(std::vector<XmlElement>& out) const;
  // The first child element of each name in one pass over the children: `found[i]` is the
  // first named `names[i]`, or an empty handle.
  void firstChildren(std::span<const char* const> names, std::span<XmlElement> found) const;
  // The first child element and the next sibling element, or empty handles.
  XmlElement firstChild() const;
  XmlElement nextSibling() const;

  // "<source>: <path>: <problem>"
  std::string describe(std::string_view problem) const;
  [[noreturn]] void fail(std::string_view problem) const;
  // Attribute readers that fail naming the element when the attribute is missing or not a
  // finite number.
  std::string requireText(const char* attribute) const;
  double requireNumber(const char* attribute) const;
  double numberOr(const char* attribute, double fallback) const;

  // The path of any element of a document, by a walk up to the root.
  static std::string pathOf(const pugi::xml_node& node);

 private:
  friend class XmlDocument;
  XmlElement(const XmlDocument& document, pugi::xml_node_struct* node) : document_(&document), node_(node) {}
  // An element of this one's document, or an empty handle for no node.
  XmlElement elementOf(pugi::xml_node_struct* node) const;

  const XmlDocument* document_ = nullptr;
  pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace rt
