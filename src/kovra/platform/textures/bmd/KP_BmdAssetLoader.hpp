#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/render/KP_Asset.hpp"
#include "runtime/lang/ClassInfo.hpp"

// The display-list back end's counterpart of the atlas baking: it draws every frame of an art
// class of the main art library into a bitmap of its own and registers the frames in
// KP_BmdAssets under the class's qualified name, so that the display-list sprites, clips and
// views of that class find them. A frame is measured and drawn exactly as a dynamic atlas of
// scale 1 measures and draws it (with padding 1 and strokes, or, without padding, the fill
// only), so both back ends show the same pixels; `rect` holds the frame's offset from the
// registration point and its size.
class KP_BmdAssetLoader {
 public:
  KP_BmdAssetLoader() = delete;

  static constexpr std::uint32_t PADDING = 1;

  // Registers one asset per class, replacing an asset of the same name. A class the art
  // library lacks is a KP_Error naming it, and nothing of the list is registered.
  static void registerArt(const std::vector<std::string>& classNames, bool enablePadding = true);
  static void registerArt(const std::vector<const rt::ClassInfo*>& classes, bool enablePadding = true);
  // The asset of one class, drawn but not registered.
  static std::shared_ptr<KP_Asset> makeAsset(std::string_view className, bool enablePadding = true);
};
