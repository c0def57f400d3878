#include "kovra/platform/textures/KP_DynamicAtlasData.hpp"

#include <sstream>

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
  clearXml();
}

void KP_DynamicAtlasData::initBitmapData() {
  bitmapData = std::make_unique<rt::BitmapData>(size, size, 0u);
  maxRects_.reset();
}

void KP_DynamicAtlasData::increaseSize() {
  size *= 2;
  resetPacker();
}

void KP_DynamicAtlasData::resetPacker() { maxRects_ = std::make_unique<KP_MaxRects>(size, size, false); }

void KP_DynamicAtlasData::traceIt() const {
  std::string side = rt::numberToText(size);
  rt::DebugLog::write("Atlas Created: " + name + " - " + side + " x " + side);
}

void KP_DynamicAtlasData::clearXml() {
  xml_.reset();
  xml_.append_child("TextureAtlas");
}

void KP_DynamicAtlasData::appendSubTexture(const std::string& frameName, int x, int y, double width,
                                           double height, double pivotX, double pivotY) {
  pugi::xml_node node = xml_.document_element().append_child("SubTexture");
  node.append_attribute("name") = frameName.c_str();
  node.append_attribute("x") = rt::numberToText(x).c_str();
  node.append_attribute("y") = rt::numberToText(y).c_str();
  node.append_attribute("width") = rt::numberToText(width).c_str();
  node.append_attribute("height") = rt::numberToText(height).c_str();
  node.append_attribute("pivotX") = rt::numberToText(pivotX).c_str();
  node.append_attribute("pivotY") = rt::numberToText(pivotY).c_str();
}

std::string KP_DynamicAtlasData::xmlText() const {
  std::ostringstream out;
  xml_.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

rt::XmlDocument KP_DynamicAtlasData::description() const { return rt::XmlDocument::parse(xmlText(), name); }
