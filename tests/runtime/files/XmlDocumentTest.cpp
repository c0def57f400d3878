/*
 * Parses short XML texts, or builds a document in code, and checks what the element readers return
 * and how errors are worded. Elements are reached in several ways, through child lists, sibling
 * steps and lookups of many names at once, and they must agree on the element and its path. Much
 * of the checking concerns telling a missing item from an empty one, and matching names exactly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "runtime/files/TextFile.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/lang/Error.hpp"

namespace {

// Turns a thrown rt::Error into its text, so that tests can compare messages. Another kind of
// exception passes through and fails the test.
std::string errorOf(auto&& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(XmlDocument, ErrorsNameTheSourceTheElementAndTheProblem) {
  auto doc = rt::XmlDocument::parse("<A><B x='1'/><B x='oops'/><C/></A>", "a.xml");
  const std::vector<rt::XmlElement> children = doc.root().children();
  // Stops the test when the count is wrong, because the indexing below would run past the vector.
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].requireNumber("x"), 1);
  // The number in brackets starts at 1 and counts siblings of the same name. C has no such
  // sibling, so its path below carries no number.
  EXPECT_EQ(errorOf([&] { children[1].requireNumber("x"); }),
            "a.xml: A/B[2]: attribute \"x\" is not a number: \"oops\"");
  EXPECT_EQ(errorOf([&] { doc.root().child("C").requireText("name"); }), "a.xml: A/C: no attribute \"name\"");
  EXPECT_EQ(errorOf([&] { doc.requireRoot("Z"); }), "a.xml: A: the root element must be <Z>");
  // The fallback is returned because the attribute is missing.
  EXPECT_EQ(doc.root().child("C").numberOr("y", 5), 5);
  // The runtime's own readers walk the tree and get the same texts.
  const pugi::xml_node second = doc.document().document_element().child("B").next_sibling("B");
  EXPECT_EQ(errorOf([&] { doc.requireNumber(second, "x"); }),
            "a.xml: A/B[2]: attribute \"x\" is not a number: \"oops\"");
}

TEST(XmlDocument, ElementsKnowTheirPathsAndAttributes) {
  auto doc = rt::XmlDocument::parse(
      "<map a='1' b=''><room/><settings s='x'/><room><tiles><row/><row string='Aba'/></tiles></room></map>",
      "m.xml");
  const rt::XmlElement root = doc.root();
  EXPECT_EQ(root.path(), "map");
  EXPECT_EQ(root.attributes(), (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", ""}}));
  EXPECT_TRUE(root.hasAttribute("b"));
  // attributeIf keeps a present but empty attribute apart from a missing one, while attribute
  // gives an empty text for both.
  EXPECT_EQ(root.attributeIf("b"), std::optional<std::string_view>(""));
  EXPECT_EQ(root.attributeIf("c"), std::nullopt);
  EXPECT_EQ(root.attribute("c"), "");
  std::vector<std::string> paths;
  for (const rt::XmlElement& child : root.children()) paths.push_back(child.path());
  // The settings element between the rooms does not disturb their numbering, and the first room
  // gets its [1] even though its twin comes later.
  EXPECT_EQ(paths, (std::vector<std::string>{"map/room[1]", "map/settings", "map/room[2]"}));
  const rt::XmlElement rows = root.children()[2].child("tiles");
  EXPECT_EQ(rows.path(), "map/room[2]/tiles");
  EXPECT_EQ(rows.children()[1].path(), "map/room[2]/tiles/row[2]");
  EXPECT_EQ(rows.children()[1].attribute("string"), "Aba");
  EXPECT_EQ(root.child("room").path(), "map/room[1]");
  // A missing child is no error here: the result is an empty element that tests false. That is
  // also what ends the sibling loop in the next test.
  EXPECT_FALSE(root.child("layers"));
}

// Walks that make no path on the way find the same elements, and the same paths once asked.
TEST(XmlDocument, WalksWithoutPathsFindTheSameElementsAndPaths) {
  auto doc = rt::XmlDocument::parse(
      "<map><room/><!-- note --><settings/><room><b/><a n='1'/><a "
      "n='2'/><tiles><row/><row/></tiles></room></map>",
      "m.xml");
  std::vector<std::string> walked;
  for (rt::XmlElement e = doc.root().firstChild(); e; e = e.nextSibling()) walked.push_back(e.path());
  EXPECT_EQ(walked, (std::vector<std::string>{"map/room[1]", "map/settings", "map/room[2]"}));

  const rt::XmlElement room = doc.root().firstChild().nextSibling().nextSibling();
  static constexpr const char* names[] = {"a", "tiles", "layers", "b"};
  rt::XmlElement found[std::size(names)];
  // Each slot belongs to the name at the same index, whatever the order in the document: b is the
  // first child of the room but fills the last slot. A name with no match leaves its slot empty.
  room.firstChildren(names, found);
  EXPECT_EQ(found[0].attribute("n"), "1");  // the first of the name
  EXPECT_EQ(found[1].path(), "map/room[2]/tiles");
  EXPECT_FALSE(found[2]);
  EXPECT_EQ(found[3].path(), "map/room[2]/b");
  // Elements found this way can be walked further, and their paths still carry the numbers of the
  // ancestors.
  EXPECT_EQ(found[1].child("row").path(), "map/room[2]/tiles/row[1]");
  EXPECT_EQ(found[1].firstChild().nextSibling().path(), "map/room[2]/tiles/row[2]");
  EXPECT_FALSE(found[1].firstChild().nextSibling().nextSibling());
}

TEST(XmlDocument, NamedAttributesAreReadInOnePass) {
  auto doc = rt::XmlDocument::parse("<o rotation='90' x='' row='3' name='n'/>", "o.xml");
  static constexpr const char* names[] = {"row", "x", "rotation", "y", "r"};
  std::optional<std::string_view> texts[std::size(names)];
  // The element's attributes come in another order than the names, and its name attribute is not
  // asked for, so results must be placed by name and the extra one passed over.
  doc.root().attributeTexts(names, texts);
  EXPECT_EQ(texts[0], std::optional<std::string_view>("3"));
  EXPECT_EQ(texts[1], std::optional<std::string_view>(""));  // present, empty
  EXPECT_EQ(texts[2], std::optional<std::string_view>("90"));
  EXPECT_EQ(texts[3], std::nullopt);
  EXPECT_EQ(texts[4], std::nullopt);  // a name that only starts another is not it
}

// The null-for-missing reading: an empty text is not a missing one, a repeated name gives its
// first text, and what the slots held before is cleared.
TEST(XmlDocument, NamedAttributeValuesAreNullOnlyWhenMissing) {
  auto doc = rt::XmlDocument::parse("<o x='' y='1' y='2' z='3'/>", "o.xml");
  static constexpr const char* names[] = {"y", "x", "w"};
  // There is one slot more than there are names, and each starts with old text, so a slot the call
  // does not write would show up as stale.
  const char* values[] = {"stale", "stale", "stale", "stale"};
  doc.root().attributeValues(names, values);
  EXPECT_STREQ(values[0], "1");
  EXPECT_STREQ(values[1], "");
  EXPECT_EQ(values[2], nullptr);
  EXPECT_EQ(values[3], nullptr);  // past the names
}

// Names are matched whole: one that starts, or is the start of, another is not it.
TEST(XmlDocument, AttributeNamesMatchOnlyWhole) {
  auto doc = rt::XmlDocument::parse("<o ro='1' rows='2' r='3' rowx='4'/>", "o.xml");
  // The names cover several near misses: row is the start of rows and rowx, rowsy runs one letter
  // past rows, and o is just the end of ro.
  static constexpr const char* names[] = {"row", "rows", "ro", "r", "rowsy", "o"};
  // Left uninitialised, so the checks for null depend on the call writing a slot even when its
  // name is not found.
  const char* values[std::size(names)];
  doc.root().attributeValues(names, values);
  EXPECT_EQ(values[0], nullptr);
  EXPECT_STREQ(values[1], "2");
  EXPECT_STREQ(values[2], "1");
  EXPECT_STREQ(values[3], "3");
  EXPECT_EQ(values[4], nullptr);
  EXPECT_EQ(values[5], nullptr);
}

// More slots than names: the slots past the names stay empty, whatever the element holds.
TEST(XmlDocument, SlotsPastTheNamesStayEmpty) {
  auto doc = rt::XmlDocument::parse("<o x='1' y='2'><p/><q/></o>", "o.xml");
  static constexpr const char* names[] = {"x"};
  std::optional<std::string_view> texts[2];
  // The y attribute exists but was not asked for, and it must not spill into the spare second
  // slot.
  doc.root().attributeTexts(names, texts);
  EXPECT_EQ(texts[0], std::optional<std::string_view>("1"));
  EXPECT_EQ(texts[1], std::nullopt);
  static constexpr const char* parts[] = {"q"};
  rt::XmlElement found[2];
  doc.root().firstChildren(parts, found);
  EXPECT_EQ(found[0].path(), "o/q");
  EXPECT_FALSE(found[1]);
}

// Only elements count as children: text, CDATA and comments between them do not.
TEST(XmlDocument, ChildElementsAreCountedAmongOtherNodes) {
  auto doc = rt::XmlDocument::parse("<m>t<a/><!-- c --><a>x</a><![CDATA[d]]><b/>e<e/></m>", "m.xml");
  // The two a elements, b and e make four. The second a holds just text, so its own count is 0.
  EXPECT_EQ(doc.root().childElementCount(), 4u);
  EXPECT_EQ(doc.root().firstChild().nextSibling().childElementCount(), 0u);
  EXPECT_TRUE(doc.root().hasChildElements());
  EXPECT_FALSE(doc.root().child("b").hasChildElements());
  EXPECT_EQ(doc.root().children().size(), 4u);
}

// An attribute made in code may have no name; the attributes after it are still read.
TEST(XmlDocument, AnAttributeWithoutANameDoesNotEndTheAttributes) {
  auto doc = rt::XmlDocument::create("m", "made");
  doc.appendToRoot("o", {{"", "v"}, {"x", "1"}});
  // The empty name is looked up like the others and finds the nameless attribute, while a reader
  // that took an empty name for the end of the list would miss x.
  static constexpr const char* names[] = {"x", ""};
  std::optional<std::string_view> texts[std::size(names)];
  doc.root().firstChild().attributeTexts(names, texts);
  EXPECT_EQ(texts[0], std::optional<std::string_view>("1"));
  EXPECT_EQ(texts[1], std::optional<std::string_view>("v"));
}

TEST(XmlDocument, ADocumentMadeInCodeIsWrittenOut) {
  auto doc = rt::XmlDocument::create("TextureAtlas", "page");
  doc.appendToRoot("SubTexture", {{"name", "Coin00"}, {"x", "2"}});
  // The expected text fixes the layout too: a declaration line, two spaces of indentation and a
  // newline at the end. Parsing it again shows that the written form can be read back.
  EXPECT_EQ(
      doc.text(),
      "<?xml version=\"1.0\"?>\n<TextureAtlas>\n  <SubTexture name=\"Coin00\" x=\"2\" />\n</TextureAtlas>\n");
  EXPECT_EQ(rt::XmlDocument::parse(doc.text(), "page").root().child("SubTexture").attribute("name"),
            "Coin00");
}

TEST(XmlDocument, MalformedAndMissingInput) {
  // rfind with position 0 can match just at the start, so a result of 0 means the message begins
  // with the given text. The rest, which may hold the parser's own wording, is left open. The line
  // is 2 because the closing tag that does not fit comes after the newline.
  EXPECT_EQ(errorOf([] {
              rt::XmlDocument::parse("<A>\n<B></A>", "bad.xml");
            }).rfind("bad.xml: line 2: malformed XML", 0),
            0u);
  // An empty text is an error and does not give an empty document.
  EXPECT_EQ(errorOf([] { rt::XmlDocument::parse("", "empty.xml"); }).rfind("empty.xml:", 0), 0u);
  EXPECT_EQ(errorOf([] {
              rt::loadTextFile("/nonexistent/x.xml");
            }).rfind("/nonexistent/x.xml: cannot open file", 0),
            0u);
}

}  // namespace
