/*
 * Wraps a pugixml tree with the name of its source, so that failures can say where they arose.
 * Text enters through parse, which load feeds from disk, while create starts a tree that the
 * root-editing methods fill and text() writes out. The overloads taking a pugixml node build a
 * temporary XmlElement and leave path building and number checks to it.
 */
#include "runtime/files/XmlDocument.hpp"

#include <pugixml.hpp>
#include <sstream>

#include "runtime/files/TextFile.hpp"
#include "runtime/lang/Error.hpp"

namespace rt {
namespace {

int lineOf(std::string_view text, std::ptrdiff_t offset) {
  int line = 1;
  for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i)
    if (text[static_cast<std::size_t>(i)] == '\n') ++line;
  return line;
}

}  // namespace

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// An XmlElement points at the XmlDocument object as well as its node, so take handles after the
// move: older ones still refer to the moved-from object for their source name.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::parse(std::string_view text, std::string source) {
  XmlDocument xml;
  xml.source_ = std::move(source);
  // pugixml parses its own copy here, so `text` need not outlive the call.
  pugi::xml_parse_result result = xml.doc_->load_buffer(text.data(), text.size());
  if (!result)
    throw Error(xml.source_ + ": line " + std::to_string(lineOf(text, result.offset)) +
                ": malformed XML: " + result.description());
  if (!xml.doc_->document_element()) throw Error(xml.source_ + ": no root element");
  return xml;
}

XmlDocument XmlDocument::load(const std::string& path) { return parse(loadTextFile(path), path); }

XmlDocument XmlDocument::create(std::string_view rootName, std::string source) {
  XmlDocument xml;
  xml.source_ = std::move(source);
  xml.doc_->append_child(std::string(rootName).c_str());
  return xml;
}

XmlElement XmlDocument::root() const {
  pugi::xml_node r = doc_->document_element();
  return XmlElement(*this, r.internal_object());
}

std::string XmlDocument::text() const {
  std::ostringstream out;
  // With the default format, pugixml also writes an XML declaration when the tree has none.
  doc_->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

void XmlDocument::setRootAttribute(std::string_view name, std::string_view value) {
  pugi::xml_node root = doc_->document_element();
  const std::string key(name);
  pugi::xml_attribute attribute = root.attribute(key.c_str());
  if (!attribute) attribute = root.append_attribute(key.c_str());
  attribute = std::string(value).c_str();
}

void XmlDocument::appendToRoot(
    std::string_view name, std::initializer_list<std::pair<std::string_view, std::string_view>> attributes) {
  pugi::xml_node node = doc_->document_element().append_child(std::string(name).c_str());
  // Names are not checked for duplicates: a repeated one is appended twice, unlike in
  // setRootAttribute.
  for (const auto& [attribute, value] : attributes)
    node.append_attribute(std::string(attribute).c_str()) = std::string(value).c_str();
}

pugi::xml_node XmlDocument::requireRoot(std::string_view name) const {
  pugi::xml_node r = doc_->document_element();
  if (name != r.name()) fail(r, "the root element must be <" + std::string(name) + ">");
  return r;
}

std::string XmlDocument::describe(const pugi::xml_node& node, std::string_view problem) const {
  return XmlElement(*this, node.internal_object()).describe(problem);
}

void XmlDocument::fail(const pugi::xml_node& node, std::string_view problem) const {
  XmlElement(*this, node.internal_object()).fail(problem);
}

std::string XmlDocument::requireText(const pugi::xml_node& node, const char* attribute) const {
  return XmlElement(*this, node.internal_object()).requireText(attribute);
}

double XmlDocument::requireNumber(const pugi::xml_node& node, const char* attribute) const {
  return XmlElement(*this, node.internal_object()).requireNumber(attribute);
}

// The fallback covers only a missing attribute; one that is present but not a finite number still
// throws.
double XmlDocument::numberOr(const pugi::xml_node& node, const char* attribute, double fallback) const {
  return XmlElement(*this, node.internal_object()).numberOr(attribute, fallback);
}

}  // namespace rt
