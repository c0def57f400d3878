/*
 * Turns art classes into assets with one bitmap per frame. The overload for class objects only
 * resolves names and passes them to the overload for names, which builds each asset through
 * makeAsset and hands the finished ones to KP_BmdAssets. Within makeAsset a single child serves
 * all frames, giving both the bounds that size a bitmap and the drawing that fills it.
 */
#include "kovra/platform/textures/bmd/KP_BmdAssetLoader.hpp"

#include "kovra/engine/constants/KP_SpriteType.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/KP_DynamicAtlasChild.hpp"
#include "kovra/platform/utils/global/getClassName.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

std::unique_ptr<rt::BitmapData> drawFrame(KP_DynamicAtlasChild& child, std::uint32_t frame) {
  // Frames count from 1, the bounds from 0.
  const rt::Rectangle& bounds = child.boundsVector()[frame - 1];
  int width = rt::toInt32(bounds.width), height = rt::toInt32(bounds.height);
  if (width > rt::BitmapData::kMaxSide || height > rt::BitmapData::kMaxSide)
    throw KP_Error("KP_BmdAssetLoader: frame " + rt::numberToText(frame) + " of \"" + child.clipName() +
                   "\" is " + rt::numberToText(width) + " by " + rt::numberToText(height) +
                   " pixels, more than the largest bitmap side of " +
                   rt::numberToText(rt::BitmapData::kMaxSide));
  auto bitmap = std::make_unique<rt::BitmapData>(width, height, 0u);
  child.drawFrame(frame, *bitmap, rt::Point{0, 0});
  return bitmap;
}

}  // namespace

std::shared_ptr<KP_Asset> KP_BmdAssetLoader::makeAsset(std::string_view className, bool enablePadding) {
  std::uint32_t padding = enablePadding ? PADDING : 0;
  std::unique_ptr<KP_DynamicAtlasChild> child;
  try {
    child = std::make_unique<KP_DynamicAtlasChild>(className, padding, 1.0);
  } catch (const KP_Error&) {
    // Rethrown as it is, so a KP_Error keeps its own message; other runtime errors are turned into
    // a KP_Error with a prefix below.
    throw;
  } catch (const rt::Error& e) {
    throw KP_Error(std::string("KP_BmdAssetLoader: ") + e.what());
  }
  std::uint32_t total = child->totalFrames();
  // The asset is named after the clip's own qualified class name, not after the text passed in. A
  // single frame makes it a sprite, two or more a clip.
  auto asset = std::make_shared<KP_Asset>(
      std::string(child->clip()->qualifiedClassName()),
      std::string(total > 1 ? KP_SpriteType::BITMAP_CLIP : KP_SpriteType::BITMAP_SPRITE));
  asset->alpha = true;
  asset->quality = "high";
  asset->padding = padding;
  asset->frames->reserve(total);
  for (std::uint32_t frame = 1; frame <= total; ++frame)
    asset->frames->push_back(
        std::make_shared<KP_BmdTexture>(drawFrame(*child, frame), child->boundsVector()[frame - 1]));
  return asset;
}

void KP_BmdAssetLoader::registerArt(const std::vector<std::string>& classNames, bool enablePadding) {
  std::vector<std::shared_ptr<KP_Asset>> assets;
  assets.reserve(classNames.size());
  // Every asset is built before the first is registered, so a failure halfway through the list,
  // such as an oversized frame, leaves the registered assets as they were.
  for (const std::string& name : classNames) assets.push_back(makeAsset(name, enablePadding));
  for (auto& asset : assets) KP_BmdAssets::addAsset(std::move(asset));
}

void KP_BmdAssetLoader::registerArt(const std::vector<const rt::ClassInfo*>& classes, bool enablePadding) {
  std::vector<std::string> names;
  names.reserve(classes.size());
  for (std::size_t i = 0; i < classes.size(); ++i) {
    // Checked before the dereference below; the position in the message counts from 0.
    if (!classes[i])
      throw KP_Error("KP_BmdAssetLoader.registerArt: class " +
                     rt::numberToText(static_cast<std::int64_t>(i)) + " of the list is null");
    names.emplace_back(getClassName(*classes[i]));
  }
  registerArt(names, enablePadding);
}
