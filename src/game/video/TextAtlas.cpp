/*
 * Draws the current language's texts with their glow, packs them into two columns of one atlas
 * bitmap and hands that with an XML description to the GPU assets. init drives the work: render
 * has getTextBitmap draw each image, then places the results and gathers layout problems, which
 * init logs without stopping. Lang must have selected a language before init, and getTexture and
 * getImage throw until init has built the atlas.
 */
#include "game/video/TextAtlas.hpp"

#include <cmath>

#include "game/texts/Lang.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/display/GlowFilter.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/gpu/TextureAtlas.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/stage/Stage.hpp"

namespace {

// Not owned: it points at the atlas createAtlas returned, which must stay alive for later lookups
// and reloads.
rt::gpu::TextureAtlas* builtAtlas = nullptr;

// The description lists the left column first, then the right one.
const char* const kDescriptionOrder[] = {TextAtlas::MESSAGE,    TextAtlas::NO_INTERNET, TextAtlas::LOADING,
                                         TextAtlas::TRY_AGAIN,  TextAtlas::TITLE,       TextAtlas::BUTTON,
                                         TextAtlas::BUTTON_GRAY};

void setQuality(const char* quality) {
  if (KP_GlobalConstants::STAGE) KP_GlobalConstants::STAGE->setQuality(quality);
}

std::string where(const TextAtlas::Image& image) {
  return "language \"" + Lang::currentLang + "\": text \"" + image.textId + "\" (image \"" + image.name +
         "\")";
}

}  // namespace

// The first two values are the image's name and its text id, so BUTTON_GRAY draws the same text as
// BUTTON with another glow. The table holds ids, not texts, and so stays valid when the language
// changes.
const std::vector<TextAtlas::Image>& TextAtlas::IMAGES() {
  static const std::vector<Image> images{
      {MESSAGE, MESSAGE, NORMAL_TEXT_SIZE, MESSAGE_WIDTH, true, MESSAGE_GLOW, false},
      {TITLE, TITLE, LARGE_TEXT_SIZE, TITLE_WIDTH, false, TITLE_GLOW, true},
      {BUTTON, BUTTON, LARGE_TEXT_SIZE, BUTTON_WIDTH, false, BUTTON_GLOW, true},
      {BUTTON_GRAY, BUTTON, LARGE_TEXT_SIZE, BUTTON_WIDTH, false, ERROR_GLOW, true},
      {NO_INTERNET, NO_INTERNET, NORMAL_TEXT_SIZE, MESSAGE_WIDTH, false, ERROR_GLOW, false},
      {LOADING, LOADING, NORMAL_TEXT_SIZE, MESSAGE_WIDTH, false, ERROR_GLOW, false},
      {TRY_AGAIN, TRY_AGAIN, NORMAL_TEXT_SIZE, MESSAGE_WIDTH, false, ERROR_GLOW, false},
  };
  return images;
}

std::unique_ptr<rt::BitmapData> TextAtlas::getTextBitmap(const Image& image,
                                                         std::vector<std::string>* problems) {
  rt::TextField field;
  field.setFont(Lang::font);
  field.setSize(image.size);
  field.setTextColor(TEXT_COLOR);
  field.setBold(true);
  field.setWordWrap(image.wrapped);
  field.setWidth(image.fieldWidth);
  field.setText(Lang::getText(image.textId));
  // Sized to its text, as a field that sizes itself: the wrapped one keeps its width.
  if (!image.wrapped) field.setWidth(std::ceil(field.textWidth()) + 2 * rt::TextField::kGutter);
  // Measured after the width is final, because the width decides where wrapped text breaks. A text
  // height of 30.2 becomes 31 plus a gutter above and below.
  field.setHeight(std::ceil(field.textHeight()) + 2 * rt::TextField::kGutter);
  field.setFilters({rt::GlowFilter{image.glow, 1, GLOW_BLUR, GLOW_BLUR, GLOW_STRENGTH, 1}});
  // `problems` may be null, in which case the bitmap is drawn without these checks.
  if (problems && field.unknownGlyphCount() > 0)
    problems->push_back(where(image) + ": " + std::to_string(field.unknownGlyphCount()) +
                        " characters no font can draw");
  // A wrapped field keeps its given width, so only the others can outgrow theirs. Such a text is
  // reported but still drawn at full width.
  if (problems && !image.wrapped && field.boxWidth() > image.fieldWidth)
    problems->push_back(where(image) + ": " + std::to_string(int(field.boxWidth())) +
                        " px wide, its field holds " + std::to_string(image.fieldWidth));
  // The glow reaches outside the field's box, so padding is added on both sides and the matrix
  // below shifts the field by the same amount.
  const int width = static_cast<int>(field.boxWidth()) + 2 * PADDING;
  const int height = static_cast<int>(field.boxHeight()) + 2 * PADDING;
  auto bitmap = std::make_unique<rt::BitmapData>(width, height);
  bitmap->draw(field, rt::Matrix{1, 0, 0, 1, PADDING, PADDING});
  return bitmap;
}

TextAtlas::Rendering TextAtlas::render() {
  Rendering rendering;
  rendering.bitmap = std::make_unique<rt::BitmapData>(ATLAS_WIDTH, ATLAS_HEIGHT);
  std::vector<std::pair<const Image*, std::unique_ptr<rt::BitmapData>>> drawn;
  // Everything is drawn before anything is placed, as the placing follows kDescriptionOrder and
  // not the order of IMAGES. The stored pointers stay valid because that table is static.
  for (const Image& image : IMAGES()) drawn.emplace_back(&image, getTextBitmap(image, &rendering.problems));
  // The next free row of the left and right columns. Starting at 1 keeps the corner pixel empty,
  // and one row is left between images: after a first image 40 high the next begins at row 42.
  int columnY[2] = {1, 1};
  for (const char* name : kDescriptionOrder) {
    for (auto& [image, bitmap] : drawn) {
      if (std::string_view(image->name) != name) continue;
      const int column = image->rightColumn ? 1 : 0;
      const int x = column ? RIGHT_COLUMN_X : LEFT_COLUMN_X;
      // An exclusive limit: the left column stops one pixel short of the right one, so the two
      // never touch.
      const int right = column ? ATLAS_WIDTH : RIGHT_COLUMN_X - 1;
      Region region{name, x, columnY[column], bitmap->width(), bitmap->height()};
      // Advances by the full height, before any clipping, so images after one that overflows the
      // bottom fall outside too.
      columnY[column] += region.height + 1;
      if (region.x + region.width > right || region.y + region.height > ATLAS_HEIGHT) {
        rendering.problems.push_back(where(*image) + ": " + std::to_string(region.width) + " x " +
                                     std::to_string(region.height) + " at (" + std::to_string(region.x) +
                                     ", " + std::to_string(region.y) + ") does not fit its atlas column");
        // Keeps the part that fits: an image 40 high placed 10 rows above the bottom is cut to 10.
        region.width = std::min(region.width, right - region.x);
        region.height = std::min(region.height, ATLAS_HEIGHT - region.y);
        // Wholly outside: the atlas's empty corner pixel stands in for it.
        if (region.width <= 0 || region.height <= 0) region = {name, 0, 0, 1, 1};
      }
      if (region.x > 0)
        rendering.bitmap->draw(
            *bitmap, rt::Matrix{1, 0, 0, 1, double(region.x), double(region.y)},
            rt::Rectangle{double(region.x), double(region.y), double(region.width), double(region.height)});
      // The pixels are in the atlas now, so each bitmap is released before the next is placed.
      bitmap->dispose();
      // A region is added even for an image that did not fit, so a lookup by its name still finds
      // an entry.
      rendering.regions.push_back(region);
    }
  }
  return rendering;
}

rt::XmlDocument TextAtlas::describe(const std::vector<Region>& regions) {
  rt::XmlDocument xml = rt::XmlDocument::create("TextureAtlas", ATLAS_NAME);
  // The pivot is the region's centre; dividing by 2.0 keeps the half pixel, so a width of 101
  // gives 50.5.
  for (const Region& r : regions)
    xml.appendToRoot("SubTexture", {{"name", r.name},
                                    {"x", std::to_string(r.x)},
                                    {"y", std::to_string(r.y)},
                                    {"width", std::to_string(r.width)},
                                    {"height", std::to_string(r.height)},
                                    {"pivotX", rt::numberToText(r.width / 2.0)},
                                    {"pivotY", rt::numberToText(r.height / 2.0)}});
  return xml;
}

void TextAtlas::init(bool reload) {
  // Raised before render draws the texts. At the end the stage is set to "low", whatever quality
  // it had before.
  setQuality("best");
  Rendering rendering = render();
  for (const std::string& problem : rendering.problems) rt::DebugLog::write("TextAtlas: " + problem);
  // A reload hands over the existing atlas's texture and keeps builtAtlas as it is. If no atlas
  // was built before, a reload creates one like a first call.
  if (reload && builtAtlas) {
    KP_GpuAssets::createAtlasPage(ATLAS_NAME, *rendering.bitmap, describe(rendering.regions), 1,
                                  builtAtlas->texture());
  } else {
    builtAtlas = &KP_GpuAssets::createAtlas(ATLAS_NAME, *rendering.bitmap, describe(rendering.regions));
  }
  // Released only after the GPU assets have been given the bitmap.
  rendering.bitmap->dispose();
  setQuality("low");
}

rt::gpu::TextureAtlas* TextAtlas::atlas() { return builtAtlas; }

std::shared_ptr<rt::gpu::Texture> TextAtlas::getTexture(std::string_view textureId) {
  // Separates a call made too early from a wrong name, which gets its own error below.
  if (!builtAtlas) throw rt::Error("TextAtlas: the atlas is not built yet");
  auto texture = builtAtlas->getTexture(textureId);
  if (!texture) throw rt::Error("TextAtlas: no image \"" + std::string(textureId) + "\"");
  return texture;
}

std::unique_ptr<rt::gpu::Image> TextAtlas::getImage(std::string_view textureId, double y) {
  auto image = std::make_unique<rt::gpu::Image>(getTexture(textureId));
  image->setY(y);
  return image;
}
