#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/textures/KP_MaxRects.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/gpu/Texture.hpp"

// One square page of a dynamic atlas: its size, its packer while the layout runs, its bitmap
// while it is drawn, its "TextureAtlas" description and, once made, its GPU texture.
class KP_DynamicAtlasData {
 public:
  static constexpr int INITIAL_SIZE = 256;
  static constexpr std::string_view ROOT = "TextureAtlas";

  // The largest page side for a texture type: "ld" 1024, "sd" 2048, "hd" 4096. Any other type
  // is a KP_Error naming it.
  static int maxSizeFor(std::string_view textureType);

  KP_DynamicAtlasData(std::string_view textureType, double scaleFactor);

  // A fully transparent size × size bitmap; ends the packer.
  void initBitmapData();
  // Doubles the size and starts an empty packer of the new size.
  void increaseSize();
  // An empty packer of the current size (the layout starts again).
  void resetPacker();
  // The debug trace line "Atlas Created: <name> - <size> x <size>".
  void traceIt() const;

  // One frame's "SubTexture" entry of the description.
  struct SubTexture {
    std::string name;
    int x, y;
    double width, height, pivotX, pivotY;
  };

  // Starts the description again: an empty "TextureAtlas" root.
  void clearXml() noexcept { subTextures_.clear(); }
  // Appends one frame's "SubTexture" element; whole values are written without a fraction.
  void appendSubTexture(const std::string& frameName, int x, int y, double width, double height,
                        double pivotX, double pivotY);
  // The description for the GPU scene graph (named after the page), and as text.
  rt::XmlDocument description() const;
  std::string xmlText() const;

  // Frees the page bitmap (after its pixels went to the GPU).
  void releaseBitmapData() noexcept { bitmapData.reset(); }

  int maxSize() const noexcept { return maxSize_; }
  KP_MaxRects* maxRects() noexcept { return maxRects_.get(); }

  std::string name;
  int size = INITIAL_SIZE;
  double scaleFactor;
  std::unique_ptr<rt::BitmapData> bitmapData;
  std::shared_ptr<rt::gpu::Texture> texture;

 private:
  int maxSize_;
  std::unique_ptr<KP_MaxRects> maxRects_;
  // Kept as entries while the frames are drawn: the document is built only when it is read.
  std::vector<SubTexture> subTextures_;
};
