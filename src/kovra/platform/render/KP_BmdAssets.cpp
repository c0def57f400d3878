/*
 * Keeps art assets in one map by name and resolves classes through a replaceable lookup function.
 * Both live in a single registry created on first use. The lookups by class go through the class's
 * qualified name to the lookups by name, and getTexturesByName() builds on getAssetByName(), so an
 * unknown name fails there first.
 */
#include "kovra/platform/render/KP_BmdAssets.hpp"

#include <map>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

struct Registry {
  KP_BmdAssets::Domain domain;
  // std::less<> lets find() take a string_view without building a string.
  std::map<std::string, std::shared_ptr<KP_Asset>, std::less<>> content;
};

Registry& registry() {
  static rt::NoDestroy<Registry> r;
  return *r;
}

[[noreturn]] void fail(std::string_view text, std::string_view name) {
  throw KP_Error(std::string(text) + std::string(name));
}

}  // namespace

void KP_BmdAssets::setDomain(Domain domain) { registry().domain = std::move(domain); }

const rt::ClassInfo* KP_BmdAssets::getDefinition(std::string_view name) {
  const Domain& domain = registry().domain;
  // An unset domain counts as knowing no name; a null class inside the optional is a valid answer
  // and is returned.
  std::optional<const rt::ClassInfo*> found = domain ? domain(name) : std::nullopt;
  if (!found) fail(CLASS_ERROR, name);
  return *found;
}

void KP_BmdAssets::addAsset(std::shared_ptr<KP_Asset> data) {
  if (!data || !data->name) throw KP_Error("KP_BmdAssets.addAsset: the asset has no name");
  // The key is a copy, so the entry stays findable after KP_Asset::destroy() has dropped the
  // asset's own name.
  std::string key = *data->name;
  registry().content.insert_or_assign(std::move(key), std::move(data));
}

const KP_BmdTexture* KP_BmdAssets::getTextureByName(std::string_view) noexcept { return nullptr; }
const KP_BmdTexture* KP_BmdAssets::getTextureByClass(const rt::ClassInfo&) noexcept { return nullptr; }

std::shared_ptr<KP_Asset> KP_BmdAssets::getAssetByName(std::string_view name) {
  auto& content = registry().content;
  auto it = content.find(name);
  if (it == content.end()) fail(NAME_ERROR, name);
  return it->second;
}

std::shared_ptr<KP_Asset> KP_BmdAssets::getAssetByClass(const rt::ClassInfo& className) {
  return getAssetByName(className.qualifiedName());
}

std::shared_ptr<const KP_BmdFrames> KP_BmdAssets::getTexturesByName(std::string_view name) {
  std::shared_ptr<KP_Asset> asset = getAssetByName(name);
  // An empty list would leave its users without a first frame: refuse it like a lost one.
  if (!asset->frames || asset->frames->empty())
    throw KP_Error(std::string(LOAD_ERROR) + "\"" + std::string(name) + "\"");
  return asset->frames;
}

std::shared_ptr<const KP_BmdFrames> KP_BmdAssets::getTexturesByClass(const rt::ClassInfo& className) {
  return getTexturesByName(className.qualifiedName());
}
