/*
 * Makes GPU textures from bitmaps and keeps them in one process-wide registry for lookup by
 * texture, atlas or clip name. A baked atlas enters through createDynamicAtlas(), which uploads or
 * refills its pages and then records the frame list of each clip. Textures are shared between the
 * atlases, the name index and the clip lists, so replacing a name in the index does not change a
 * clip list already recorded. Making textures needs setContext() first; lookups do not.
 */
#include "kovra/platform/textures/KP_GpuAssets.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_map>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/textures/KP_DynamicAtlas.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/TextHash.hpp"

namespace {

using rt::gpu::TextureAtlas;

struct Registry {
  rt::gpu::GpuContext* context = nullptr;
  // In name order for the prefix searches; `byName` finds one name quickly, as every tile and
  // sprite view of a level does. It points into `textures`, whose nodes never move.
  std::map<std::string, KP_GpuAssets::TexturePtr, std::less<>> textures;
  // The keys are views of the key strings in `textures` and the values point at its entries, so
  // erasing from that map would leave both dangling.
  std::unordered_map<std::string_view, const KP_GpuAssets::TexturePtr*, rt::TextHash> byName;
  std::map<std::string, std::unique_ptr<TextureAtlas>, std::less<>> atlases;
  std::map<std::string, KP_GpuAssets::Textures, std::less<>> clips;
};

Registry& registry() {
  static rt::NoDestroy<Registry> r;
  return *r;
}

rt::gpu::GpuContext& requireContext() {
  rt::gpu::GpuContext* context = registry().context;
  if (!context) throw KP_Error("KP_GpuAssets: no GPU context is set (KP_GpuAssets::setContext)");
  return *context;
}

// An empty suffix passes, which lets the bare clip name through: for "Coin", the names "Coin" and
// "Coin07" match and "CoinBag07" does not. The cast is needed because isdigit is undefined for
// negative char values.
bool isFrameSuffix(std::string_view suffix) {
  return std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The frames of a clip that was not baked, among names and textures given in name order.
template <class Names, class Lookup>
KP_GpuAssets::Textures unbakedClipFrames(std::string_view clipName, const Names& names, Lookup lookup) {
  KP_GpuAssets::Textures out;
  for (const auto& name : names) {
    std::string_view n = name;
    if (n.size() >= clipName.size() && n.substr(0, clipName.size()) == clipName &&
        isFrameSuffix(n.substr(clipName.size())))
      out.push_back(lookup(name));
  }
  return out;
}

void registerTexture(const std::string& name, KP_GpuAssets::TexturePtr texture) {
  Registry& r = registry();
  // Replacing a texture keeps the map node and its key, so the existing `byName` entry already
  // leads to the new one. Only a new name needs an entry.
  const auto [it, added] = r.textures.insert_or_assign(name, std::move(texture));
  if (added) r.byName.emplace(it->first, &it->second);
}

void registerFrames(TextureAtlas& atlas) {
  for (const std::string& frame : atlas.getNames()) registerTexture(frame, atlas.getTexture(frame));
}

}  // namespace

void KP_GpuAssets::setContext(rt::gpu::GpuContext* context) noexcept { registry().context = context; }
rt::gpu::GpuContext* KP_GpuAssets::context() noexcept { return registry().context; }

rt::gpu::TextureAtlas* KP_GpuAssets::getTextureAtlas(std::string_view name) {
  auto& atlases = registry().atlases;
  auto it = atlases.find(name);
  return it == atlases.end() ? nullptr : it->second.get();
}

KP_GpuAssets::TexturePtr KP_GpuAssets::getTextureByName(std::string_view name) {
  const auto& byName = registry().byName;
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : *it->second;
}

KP_GpuAssets::TexturePtr KP_GpuAssets::getTextureByClass(const rt::ClassInfo& className) {
  return getTextureByName(className.shortName());
}

KP_GpuAssets::Textures KP_GpuAssets::getTexturesByName(std::string_view atlasName, std::string_view prefix) {
  if (!atlasName.empty())
    if (TextureAtlas* atlas = getTextureAtlas(atlasName)) return atlas->getTextures(prefix);
  std::vector<std::string_view> names;
  auto& textures = registry().textures;
  // Names that begin with the exact prefix lie together in the map's order.
  for (auto it = textures.lower_bound(prefix); it != textures.end() && it->first.starts_with(prefix); ++it)
    names.push_back(it->first);
  // The map sorts by character code, upper case first, so "Zoo" comes before "apple"; nameOrder
  // puts them in the promised order. Being stable, the sort leaves names that it holds equal in
  // map order.
  std::stable_sort(names.begin(), names.end(), TextureAtlas::nameOrder);
  Textures out;
  out.reserve(names.size());
  for (std::string_view n : names) out.push_back(textures.find(n)->second);
  return out;
}

KP_GpuAssets::Textures KP_GpuAssets::getTexturesByClass(std::string_view atlasName,
                                                        const rt::ClassInfo& className) {
  std::string_view clipName = className.shortName();
  auto& clips = registry().clips;
  if (!atlasName.empty())
    if (TextureAtlas* atlas = getTextureAtlas(atlasName)) {
      // A baked clip's frames are the ones baked for it, here those on this atlas's page.
      if (auto it = clips.find(clipName); it != clips.end()) {
        // Walking the recorded list keeps frame order, and frames are matched by texture object
        // instead of name. A clip of 12 frames with 8 on this page gives those 8.
        Textures onPage = atlas->getTextures(clipName), frames;
        for (const TexturePtr& t : it->second)
          if (std::find(onPage.begin(), onPage.end(), t) != onPage.end()) frames.push_back(t);
        return frames;
      }
      return unbakedClipFrames(clipName, atlas->getNames(clipName),
                               [atlas](const std::string& n) { return atlas->getTexture(n); });
    }
  if (auto it = clips.find(clipName); it != clips.end()) return it->second;
  // An exact name ends the search with that single texture, even if numbered names exist too; the
  // atlas branch above can return both kinds together.
  if (TexturePtr single = getTextureByName(clipName)) return {single};
  std::vector<std::string> names;
  auto& textures = registry().textures;
  for (auto it = textures.lower_bound(clipName); it != textures.end() && it->first.starts_with(clipName);
       ++it)
    names.push_back(it->first);
  std::stable_sort(names.begin(), names.end(), TextureAtlas::nameOrder);
  return unbakedClipFrames(clipName, names,
                           [&textures](const std::string& n) { return textures.find(n)->second; });
}

rt::gpu::TextureAtlas& KP_GpuAssets::createAtlas(const std::string& name, rt::BitmapData& bitmapData,
                                                 const rt::XmlDocument& xml, double scale) {
  // Comes first because it can throw: until it succeeds the registry is untouched and the bitmap
  // still holds its pixels.
  std::unique_ptr<TextureAtlas> atlas = TextureAtlas::create(requireContext(), bitmapData, scale, xml);
  atlas->texture()->setName(name);
  // Moving the unique_ptr leaves the atlas object where it is, so this reference stays valid. An
  // earlier atlas under the same name is destroyed by the replacement, ending any pointer or
  // reference to it; its textures live on where they are still shared.
  TextureAtlas& made = *atlas;
  registry().atlases.insert_or_assign(name, std::move(atlas));
  registerFrames(made);
  bitmapData.dispose();
  return made;
}

KP_GpuAssets::TexturePtr KP_GpuAssets::createTexture(const std::string& name, rt::BitmapData& bitmapData,
                                                     double scale) {
  TexturePtr texture = rt::gpu::Texture::fromImage(requireContext(), bitmapData, scale);
  registerTexture(name, texture);
  bitmapData.dispose();
  return texture;
}

KP_GpuAssets::TexturePtr KP_GpuAssets::createAtlasPage(const std::string& pageName,
                                                       rt::BitmapData& bitmapData, const rt::XmlDocument& xml,
                                                       double scale, const TexturePtr& texture) {
  // Only a first run uses the name, description and scale. A refill changes pixels alone, so the
  // new bitmap must have the same layout as the one before.
  if (!texture) return createAtlas(pageName, bitmapData, xml, scale).texture();
  texture->refill(bitmapData);
  bitmapData.dispose();
  return texture;
}

// All pages go before the clips, since registerClip() looks up frames that createAtlas() registers
// and a clip's frames may lie on several pages. Pages are handled one by one, so an error at a
// later page leaves the earlier ones uploaded and their bitmaps released.
void KP_GpuAssets::createDynamicAtlas(KP_DynamicAtlas& dynamicAtlas) {
  for (const auto& page : dynamicAtlas.data()) {
    if (!page->bitmapData)
      throw KP_Error("KP_GpuAssets.createDynamicAtlas: page \"" + page->name +
                     "\" has no drawn bitmap to upload");
    // The description is the same in every run; it is read only for a new page.
    page->texture =
        createAtlasPage(page->name, *page->bitmapData, page->description(), page->scaleFactor, page->texture);
    // With the bitmap gone, a second call without a new drawing stops at the check above instead
    // of uploading disposed pixels.
    page->releaseBitmapData();
    page->traceIt();
  }
  for (const auto& child : dynamicAtlas.childs()) registerClip(child->clipName(), child->totalFrames());
}

void KP_GpuAssets::registerClip(std::string_view clipName, std::uint32_t totalFrames) {
  // Collected apart from the registry, so a missing frame throws with the clip's previous record
  // intact.
  Textures frames;
  frames.reserve(totalFrames);
  for (std::uint32_t i = 0; i < totalFrames; ++i) {
    std::string name = frameName(clipName, i, totalFrames);
    TexturePtr texture = getTextureByName(name);
    if (!texture)
      throw KP_Error("KP_GpuAssets.registerClip: frame \"" + name + "\" of \"" + std::string(clipName) +
                     "\" is not registered");
    frames.push_back(std::move(texture));
  }
  registry().clips.insert_or_assign(std::string(clipName), std::move(frames));
}

// With 5 frames index 4 gives "Coin04", and with 120 frames index 7 gives "Coin007". The equal
// width makes name order agree with frame order. KP_DynamicAtlasChild::frameName follows the same
// rule for the page description; if the two differed, registerClip() would not find the frames.
std::string KP_GpuAssets::frameName(std::string_view clipName, std::uint32_t index,
                                    std::uint32_t totalFrames) {
  std::string name(clipName);
  if (totalFrames <= 1) return name;
  std::size_t width = std::max<std::size_t>(std::to_string(totalFrames).size(), 2);
  std::string digits = std::to_string(index);
  if (digits.size() < width) name.append(width - digits.size(), '0');
  return name + digits;
}
