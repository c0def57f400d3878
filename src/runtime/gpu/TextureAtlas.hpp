#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/XmlDocument.hpp"
#include "runtime/gpu/Texture.hpp"

namespace rt::gpu {

class GpuContext;

// Frames cut out of one texture by a "TextureAtlas" description: one "SubTexture" element per
// frame with `name`, `x`, `y`, `width`, `height` (page pixels), optional `pivotX`, `pivotY`
// (page pixels from the frame's top-left) and optional `frameX`, `frameY`, `frameWidth`,
// `frameHeight` (all four or none). A description that does not load throws an rt::Error
// naming the file, the element and the problem, and nothing of it is kept. A name listed twice
// keeps its last frame.
//
// Name lists and prefix lookups are sorted by name with letter case ignored (exact text
// breaking ties), so the zero-padded frames of one clip come in frame order.
class TextureAtlas {
 public:
  TextureAtlas(std::shared_ptr<Texture> texture, const XmlDocument& description);
  // Reads the description first, so a bad one leaves no texture made.
  static std::unique_ptr<TextureAtlas> create(GpuContext& context, const PagePixels& page, double scale,
                                              const XmlDocument& description);
  // The description from a file.
  static std::unique_ptr<TextureAtlas> load(std::shared_ptr<Texture> texture,
                                            const std::string& descriptionPath);

  const std::shared_ptr<Texture>& texture() const noexcept { return texture_; }
  std::size_t size() const noexcept { return frames_.size(); }

  // The frame of that exact name, or nullptr.
  std::shared_ptr<Texture> getTexture(std::string_view name) const;
  // Every frame whose name begins with `prefix` ("" for all), in name order.
  std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = "") const;
  std::vector<std::string> getNames(std::string_view prefix = "") const;

  // The order of the lists: letter case ignored, then exact text.
  static bool nameOrder(std::string_view a, std::string_view b) noexcept;

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> frames_;
};

}  // namespace rt::gpu
