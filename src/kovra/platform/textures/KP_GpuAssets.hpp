#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/BitmapData.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/Texture.hpp"
#include "runtime/gpu/TextureAtlas.hpp"
#include "runtime/lang/ClassInfo.hpp"

// The app-wide registry of GPU textures and atlases by name. Every frame of every atlas made
// here is registered under its frame name (exact, letter case counts; a later entry replaces
// an earlier one); the pages of a baked atlas are registered under their page names. Nothing
// is ever removed. Lookups of unknown names give nullptr or an empty list.
class KP_DynamicAtlas;

class KP_GpuAssets {
 public:
  using TexturePtr = std::shared_ptr<rt::gpu::Texture>;
  using Textures = std::vector<TexturePtr>;

  KP_GpuAssets() = delete;

  // The running GPU context that textures are made on; set by the application when it starts
  // the GPU scene graph, before the first atlas.
  static void setContext(rt::gpu::GpuContext* context) noexcept;
  static rt::gpu::GpuContext* context() noexcept;

  static rt::gpu::TextureAtlas* getTextureAtlas(std::string_view name);
  static TexturePtr getTextureByName(std::string_view name);
  // The texture under the class's short name.
  static TexturePtr getTextureByClass(const rt::ClassInfo& className);

  // Every texture whose name begins with `prefix` ("" for all), in name order with letter case
  // ignored. A registered atlas name limits the search to that atlas; an empty or unknown one
  // searches every texture.
  static Textures getTexturesByName(std::string_view atlasName, std::string_view prefix);
  // The frames of one clip, in frame order: the frames baked for it (registerClip); for a clip
  // that was not baked, its bare short name or its short name followed by digits only, so a
  // clip never takes the frames of another whose name it begins ("StarSlot", "StarSlotBig").
  static Textures getTexturesByClass(std::string_view atlasName, const rt::ClassInfo& className);

  // An atlas from a premultiplied bitmap and its "TextureAtlas" description, registered with
  // all its frames; the bitmap is released. A description that does not load throws an
  // rt::Error naming it, and nothing is registered or released.
  static rt::gpu::TextureAtlas& createAtlas(const std::string& name, rt::BitmapData& bitmapData,
                                            const rt::XmlDocument& xml, double scale = 1);
  // A single texture registered under the name; the bitmap is released.
  static TexturePtr createTexture(const std::string& name, rt::BitmapData& bitmapData, double scale = 1);

  // One page of a baked atlas: without a texture yet, createAtlas under the page name, giving
  // the page's texture; with one, the texture is refilled from the new bitmap in place (every
  // frame and image on it shows the new pixels). The bitmap is released either way.
  static TexturePtr createAtlasPage(const std::string& pageName, rt::BitmapData& bitmapData,
                                    const rt::XmlDocument& xml, double scale, const TexturePtr& texture);
  // The page textures of a drawn dynamic atlas, in page order: made and registered under the
  // page names on the first run, refilled in place on a later one; every page's bitmap is
  // released and its trace line written, and the frames baked for each clip are recorded
  // (registerClip). A page without a drawn bitmap is a KP_Error naming it.
  static void createDynamicAtlas(KP_DynamicAtlas& dynamicAtlas);
  // Records the frames baked for a clip (looked up under frameName for each index), so that
  // getTexturesByClass gives exactly them. A frame that is not registered is a KP_Error.
  static void registerClip(std::string_view clipName, std::uint32_t totalFrames);
  // The name a baked frame is registered under: the clip's short name alone for a clip of one
  // frame, else followed by the index from 0, zero-padded to max(digits of totalFrames, 2).
  static std::string frameName(std::string_view clipName, std::uint32_t index, std::uint32_t totalFrames);
};
