#pragma once
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace rt {

// A parsed XML document that remembers where it came from, so errors can name the file,
// the element and the problem.
class XmlDocument {
 public:
  // Parses `text`; `source` names it in errors (a file path, or a description).
  static XmlDocument parse(std::string_view text, std::string source);
  static XmlDocument load(const std::string& path);

  const pugi::xml_document& document() const noexcept { return doc_; }
  pugi::xml_node root() const { return doc_.document_element(); }
  const std::string& source() const noexcept { return source_; }

  // The root element, which must be named `name`.
  pugi::xml_node requireRoot(std::string_view name) const;

  // "<source>: <element path>: <problem>", e.g. "atlas.xml: TextureAtlas/SubTexture[3]: no attribute \"x\"".
  std::string describe(const pugi::xml_node& node, std::string_view problem) const;
  [[noreturn]] void fail(const pugi::xml_node& node, std::string_view problem) const;

  // Attribute readers that fail with a message naming the element when the attribute is
  // missing or not a number.
  std::string requireText(const pugi::xml_node& node, const char* attribute) const;
  double requireNumber(const pugi::xml_node& node, const char* attribute) const;
  double numberOr(const pugi::xml_node& node, const char* attribute, double fallback) const;

 private:
  XmlDocument() = default;
  pugi::xml_document doc_;
  std::string source_;
};

}  // namespace rt
