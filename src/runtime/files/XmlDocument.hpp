#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/files/XmlElement.hpp"

namespace pugi {
class xml_document;
}  // namespace pugi

namespace rt {

// A parsed XML document that remembers where it came from, so errors can name the file,
// the element and the problem. Its elements are read through XmlElement; the runtime's own
// readers may walk the pugixml tree (document(), the node overloads) with <pugixml.hpp>.
class XmlDocument {
 public:
  // Parses `text`; `source` names it in errors (a file path, or a description).
  static XmlDocument parse(std::string_view text, std::string source);
  static XmlDocument load(const std::string& path);
  // A document of one empty root element, to be filled and written out.
  static XmlDocument create(std::string_view rootName, std::string source);

  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();

  XmlElement root() const;
  const std::string& source() const noexcept { return source_; }
  // The document as text, indented by two blanks.
  std::string text() const;

  // Sets an attribute of the root, adding it after the ones it has.
  void setRootAttribute(std::string_view name, std::string_view value);
  // Appends an element with the attributes given, in order, to the root.
  void appendToRoot(std::string_view name,
                    std::initializer_list<std::pair<std::string_view, std::string_view>> attributes);

  const pugi::xml_document& document() const noexcept { return *doc_; }
  // The root element, which must be named `name`.
  pugi::xml_node requireRoot(std::string_view name) const;
  // "<source>: <element path>: <problem>", e.g. "atlas.xml: TextureAtlas/SubTexture[3]: no attribute \"x\"".
  std::string describe(const pugi::xml_node& node, std::string_view problem) const;
  [[noreturn]] void fail(const pugi::xml_node& node, std::string_view problem) const;
  // As XmlElement's readers.
  std::string requireText(const pugi::xml_node& node, const char* attribute) const;
  double requireNumber(const pugi::xml_node& node, const char* attribute) const;
  double numberOr(const pugi::xml_node& node, const char* attribute, double fallback) const;

 private:
  XmlDocument();
  std::unique_ptr<pugi::xml_document> doc_;
  std::string source_;
};

}  // namespace rt
