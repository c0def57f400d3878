#include <gtest/gtest.h>

#include "runtime/files/TextFile.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/lang/Error.hpp"

namespace {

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
  auto second = doc.root().child("B").next_sibling("B");
  EXPECT_EQ(doc.requireNumber(doc.root().child("B"), "x"), 1);
  EXPECT_EQ(errorOf([&] { doc.requireNumber(second, "x"); }),
            "a.xml: A/B[2]: attribute \"x\" is not a number: \"oops\"");
  EXPECT_EQ(errorOf([&] { doc.requireText(doc.root().child("C"), "name"); }),
            "a.xml: A/C: no attribute \"name\"");
  EXPECT_EQ(errorOf([&] { doc.requireRoot("Z"); }), "a.xml: A: the root element must be <Z>");
  EXPECT_EQ(doc.numberOr(doc.root().child("C"), "y", 5), 5);
}

TEST(XmlDocument, MalformedAndMissingInput) {
  EXPECT_EQ(errorOf([] {
              rt::XmlDocument::parse("<A>\n<B></A>", "bad.xml");
            }).rfind("bad.xml: line 2: malformed XML", 0),
            0u);
  EXPECT_EQ(errorOf([] { rt::XmlDocument::parse("", "empty.xml"); }).rfind("empty.xml:", 0), 0u);
  EXPECT_EQ(errorOf([] {
              rt::loadTextFile("/nonexistent/x.xml");
            }).rfind("/nonexistent/x.xml: cannot open file", 0),
            0u);
}

}  // namespace
