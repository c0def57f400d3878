/*
 * Looks up a picture's texture and lays it out as tiles placed as the whole picture would be.
 * Outside GPU mode the view stays empty.
 */
#include "game/menus/TiledPicture.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/menus/TiledImage.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/gpu/Texture.hpp"

TiledPicture::TiledPicture(std::string_view art) : KP_ViewContainer(staticClassInfo()) {
  if (!gpuMode) return;
  std::shared_ptr<rt::gpu::Texture> texture = KP_GpuAssets::getTextureByClass(ArtClasses::byName(art));
  // Only the texture's own pixels, where they lie in its frame, about its registration point.
  const double left = texture->frame() ? -texture->frame()->x : 0;
  const double top = texture->frame() ? -texture->frame()->y : 0;
  const double fw = texture->frameWidth(), fh = texture->frameHeight(), w = texture->width(),
               h = texture->height();
  // TILE is in pixels and the area in units, so at a texture scale of 2 a tile is 128 units.
  tiledimage::add(*gpuContainer(), texture, {left / fw, top / fh, w / fw, h / fh},
                  {left - texture->pivotX(), top - texture->pivotY(), w, h}, TILE / texture->scale(), tiles_);
}

TiledPicture::~TiledPicture() {
  for (auto& tile : tiles_) tile->removeFromParent();
}
