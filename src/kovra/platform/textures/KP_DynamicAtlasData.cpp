/*
 * Carries one square page through its stages: a packer while frames are placed, then a bitmap of
 * the same side, then frame entries turned into XML when read. The size must be final before
 * initBitmapData(), which allocates from it and drops the packer; from then on maxRects() is null
 * until resetPacker() or increaseSize() makes another. The limit from maxSizeFor() is only stored
 * and handed out, so testing it before a doubling is up to the caller.
 */
#include "kovra/platform/textures/KP_DynamicAtlasData.hpp"

#include "kovra/platform/constatns/KP_TextureType.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Numbers.hpp"

int KP_DynamicAtlasData::maxSizeFor(std::string_view textureType) {
  if (textureType == KP_TextureType::LD) return 1024;
  if (textureType == KP_TextureType::SD) return 2048;
  if (textureType == KP_TextureType::HD) return 4096;
  throw KP_Error("KP_DynamicAtlasData: unknown texture type \"" + std::string(textureType) +
                 "\" (expected \"ld\", \"sd\" or \"hd\")");
}

KP_DynamicAtlasData::KP_DynamicAtlasData(std::string_view textureType, double scale)
    : scaleFactor(scale), maxSize_(maxSizeFor(textureType)) {
  resetPacker();
}

void KP_DynamicAtlasData::initBitmapData() {
  // The old page goes first: a later run never holds two sets of pages, and reuses the memory.
  bitmapData.reset();
  bitmapData = std::make_unique<rt::BitmapData>(size, size, 0u);
  maxRects_.reset();
}

void KP_DynamicAtlasData::increaseSize() {
  // Doubling keeps the side a power of two, which the KP_MaxRects constructor demands: 256, 512,
  // 1024. The placements of the smaller packer are lost, so every frame must be inserted again.
  size *= 2;
  resetPacker();
}

void KP_DynamicAtlasData::resetPacker() { maxRects_ = std::make_unique<KP_MaxRects>(size, size, false); }

void KP_DynamicAtlasData::traceIt() const {
  std::string side = rt::numberToText(size);
  rt::DebugLog::write("Atlas Created: " + name + " - " + side + " x " + side);
}

// Entries pile up until clearXml(); initBitmapData() leaves them, so a redraw without clearXml()
// would list its frames twice.
void KP_DynamicAtlasData::appendSubTexture(const std::string& frameName, int x, int y, double width,
                                           double height, double pivotX, double pivotY) {
  subTextures_.push_back({frameName, x, y, width, height, pivotX, pivotY});
}

rt::XmlDocument KP_DynamicAtlasData::description() const {
  rt::XmlDocument xml = rt::XmlDocument::create(ROOT, name);
  for (const SubTexture& frame : subTextures_)
    xml.appendToRoot("SubTexture", {{"name", frame.name},
                                    {"x", rt::numberToText(frame.x)},
                                    {"y", rt::numberToText(frame.y)},
                                    {"width", rt::numberToText(frame.width)},
                                    {"height", rt::numberToText(frame.height)},
                                    {"pivotX", rt::numberToText(frame.pivotX)},
                                    {"pivotY", rt::numberToText(frame.pivotY)}});
  return xml;
}

std::string KP_DynamicAtlasData::xmlText() const { return description().text(); }
