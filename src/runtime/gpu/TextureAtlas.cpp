/*
 * Parses an atlas description into plain entries measured in page pixels, then turns each entry
 * into a named region of one shared texture. Parsing checks every entry before the first region is
 * cut, so a bad element stops the work early. The constructor converts pixels to points, because
 * Texture::region expects points. Lookups by exact name use the map directly, while lists are
 * filtered by prefix and sorted with nameOrder.
 */
#include "runtime/gpu/TextureAtlas.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <pugixml.hpp>

#include "runtime/gpu/TexturePage.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt::gpu {
namespace {

// One parsed element, with region, frame and pivot all still in pixels; the constructor divides
// them by the texture's scale.
struct FrameEntry {
  std::string name;
  Rectangle region;  // page pixels
  std::optional<Rectangle> frame;
  Point pivot;
};

std::string text(double v) { return numberToText(v); }

std::optional<Rectangle> readFrame(const XmlDocument& xml, const pugi::xml_node& node) {
  const char* names[4] = {"frameX", "frameY", "frameWidth", "frameHeight"};
  int given = 0;
  // Counts the attributes present, so that none means no frame and a partial set is reported
  // rather than filled with defaults.
  for (const char* n : names) given += node.attribute(n) ? 1 : 0;
  if (given == 0) return std::nullopt;
  if (given != 4) xml.fail(node, "frameX, frameY, frameWidth and frameHeight must be given together");
  Rectangle f{xml.requireNumber(node, "frameX"), xml.requireNumber(node, "frameY"),
              xml.requireNumber(node, "frameWidth"), xml.requireNumber(node, "frameHeight")};
  if (!(f.width > 0) || !(f.height > 0)) xml.fail(node, "frameWidth and frameHeight must be positive");
  return f;
}

FrameEntry readEntry(const XmlDocument& xml, const pugi::xml_node& node, int pageWidth, int pageHeight) {
  FrameEntry e;
  e.name = xml.requireText(node, "name");
  if (e.name.empty()) xml.fail(node, "the attribute \"name\" is empty");
  e.region = {xml.requireNumber(node, "x"), xml.requireNumber(node, "y"), xml.requireNumber(node, "width"),
              xml.requireNumber(node, "height")};
  // The negated comparisons also reject NaN, which would slip through a test for zero or less.
  if (!(e.region.width > 0) || !(e.region.height > 0))
    xml.fail(node, "frame \"" + e.name + "\" must have a positive width and height");
  // Edges may touch the border: on a page 256 wide, x 224 with width 32 ends at 256 and is
  // accepted, while x 225 is refused.
  if (e.region.x < 0 || e.region.y < 0 || e.region.right() > pageWidth || e.region.bottom() > pageHeight)
    xml.fail(node, "frame \"" + e.name + "\" (" + text(e.region.x) + ", " + text(e.region.y) + ", " +
                       text(e.region.width) + " by " + text(e.region.height) +
                       ") lies outside its texture of " + std::to_string(pageWidth) + " by " +
                       std::to_string(pageHeight) + " pixels");
  e.frame = readFrame(xml, node);
  e.pivot = {xml.numberOr(node, "pivotX", 0), xml.numberOr(node, "pivotY", 0)};
  return e;
}

// Touches no texture, which lets create run it purely as a check.
std::vector<FrameEntry> readDescription(const XmlDocument& xml, int pageWidth, int pageHeight) {
  pugi::xml_node root = xml.requireRoot("TextureAtlas");
  std::vector<FrameEntry> entries;
  for (pugi::xml_node node = root.child("SubTexture"); node; node = node.next_sibling("SubTexture"))
    entries.push_back(readEntry(xml, node, pageWidth, pageHeight));
  return entries;
}

// std::tolower is undefined for negative values other than EOF, and bytes above 127 are negative
// where char is signed, hence the cast.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

// Compares character by character, not by numeric value: "run10" comes before "run2" because '1'
// is less than '2', while the padded "run02" comes before "run10".
bool TextureAtlas::nameOrder(std::string_view a, std::string_view b) noexcept {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char x = lower(a[i]), y = lower(b[i]);
    if (x != y) return x < y;
  }
  // All shared characters match here, so the shorter name goes first; at equal length only letter
  // case can differ, and "Walk" precedes "walk" by exact text.
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const XmlDocument& description)
    : texture_(std::move(texture)) {
  // Must precede the pixelRegion call below, which dereferences the pointer.
  if (!texture_) throw Error(description.source() + ": an atlas needs a texture");
  // The description lies in the texture's pixels; a texture cut from a page measures from its corner.
  const Rectangle& own = texture_->pixelRegion();
  std::vector<FrameEntry> entries =
      readDescription(description, static_cast<int>(own.width), static_cast<int>(own.height));
  double s = texture_->scale();
  for (FrameEntry& e : entries) {
    // At scale 2, an entry at x 64 with width 32 becomes x 32 and width 16 in points;
    // Texture::region multiplies back and adds the texture's own corner.
    Rectangle region{e.region.x / s, e.region.y / s, e.region.width / s, e.region.height / s};
    std::optional<Rectangle> frame;
    if (e.frame) frame = Rectangle{e.frame->x / s, e.frame->y / s, e.frame->width / s, e.frame->height / s};
    auto sub = Texture::region(texture_, region, frame, Point{e.pivot.x / s, e.pivot.y / s});
    sub->setName(e.name);
    // The name is moved out only after setName has taken its copy. Assigning rather than inserting
    // is what lets a repeated name replace the earlier frame.
    frames_.insert_or_assign(std::move(e.name), std::move(sub));
  }
}

std::unique_ptr<TextureAtlas> TextureAtlas::create(GpuContext& context, const PagePixels& page, double scale,
                                                   const XmlDocument& description) {
  // The result is dropped; the call is made for its errors, before any page exists. The
  // constructor parses the description again.
  readDescription(description, page.width(), page.height());
  return std::make_unique<TextureAtlas>(Texture::fromImage(context, page, scale), description);
}

std::unique_ptr<TextureAtlas> TextureAtlas::load(std::shared_ptr<Texture> texture,
                                                 const std::string& descriptionPath) {
  return std::make_unique<TextureAtlas>(std::move(texture), XmlDocument::load(descriptionPath));
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
  std::vector<std::string> names;
  for (const auto& [name, texture] : frames_)
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  std::sort(names.begin(), names.end(), nameOrder);
  return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
  std::vector<std::shared_ptr<Texture>> out;
  // The find cannot miss, because getNames takes its names from this same map.
  for (const std::string& name : getNames(prefix)) out.push_back(frames_.find(name)->second);
  return out;
}

}  // namespace rt::gpu
