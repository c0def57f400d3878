#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kovra/platform/render/KP_Asset.hpp"
#include "runtime/lang/ClassInfo.hpp"

// The registry of display-list art by name, and the lookup of classes by name in the
// application's class domain. Asset names are fully qualified class names; every art class
// is top-level, so its qualified name is its plain name. Assets stay registered for the life
// of the program. Every failure is a KP_Error with the texts below followed by the name.
class KP_BmdAssets {
 public:
  KP_BmdAssets() = delete;

  static constexpr std::string_view NAME_ERROR = "Невозможно найти объект с именем ";
  static constexpr std::string_view CLASS_ERROR = "Невозможно найти класс с именем ";
  // Followed by the name between double quotation marks.
  static constexpr std::string_view LOAD_ERROR = "Ошибка при загрузке текстур для ";

  // The class domain: for a name, nothing when the domain has no definition of it, a null
  // class when it has one that is not a class, else the class. The application sets it once
  // at start-up (the art library and its own classes); until then it knows no name.
  using Domain = std::function<std::optional<const rt::ClassInfo*>(std::string_view name)>;
  static void setDomain(Domain domain);

  // The class of that name in the domain, or nullptr when the definition is not a class.
  static const rt::ClassInfo* getDefinition(std::string_view name);

  // Registers the asset under its name, replacing one of the same name.
  static void addAsset(std::shared_ptr<KP_Asset> data);

  // Single-frame lookups are not offered by this back end: always nullptr.
  static const KP_BmdTexture* getTextureByName(std::string_view name) noexcept;
  static const KP_BmdTexture* getTextureByClass(const rt::ClassInfo& className) noexcept;

  // The frames of the asset of that name (of the class's qualified name). An asset without
  // frames, destroyed or with an empty list, fails with the loading text.
  static std::shared_ptr<const KP_BmdFrames> getTexturesByName(std::string_view name);
  static std::shared_ptr<const KP_BmdFrames> getTexturesByClass(const rt::ClassInfo& className);

  static std::shared_ptr<KP_Asset> getAssetByName(std::string_view name);
  static std::shared_ptr<KP_Asset> getAssetByClass(const rt::ClassInfo& className);
};
