/*
 * Checks how classes and frame lists are found by name or by class, which Russian error text each
 * failed lookup gives, and that a cloned frame has pixels of its own. KP_BmdAssets is reached
 * through static calls, so assets and the domain set in one test stay in place for the next. Tests
 * that share a name must therefore expect the last asset added under it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"

namespace {

const rt::ClassInfo kCoin{"CoinSprite", &rt::Object::staticClassInfo()};

// Zero frames gives an asset whose list exists but is empty, which is a different case from a
// destroyed asset. The colour tells two assets of the same name apart.
std::shared_ptr<KP_Asset> assetOf(const std::string& name, int frames, std::uint32_t argb = 0xFF00FF00) {
  auto asset = std::make_shared<KP_Asset>(name, "clip");
  for (int i = 0; i < frames; ++i)
    asset->frames->push_back(std::make_shared<KP_BmdTexture>(std::make_unique<rt::BitmapData>(2, 2, argb),
                                                             rt::Rectangle{-1, -1, 2, 2}));
  return asset;
}

template <class F>
std::string errorOf(F&& f) {
  // Only KP_Error is turned into text; an exception of another type leaves this helper and fails
  // the test.
  try {
    f();
  } catch (const KP_Error& e) {
    return e.what();
  }
  return "";
}

TEST(KP_BmdAssets, ClassLookupByName) {
  // The lookup has three outcomes: a class, a null pointer for a name that is defined but is no
  // class, and nullopt for an unknown name. Only the last one is an error.
  KP_BmdAssets::setDomain([](std::string_view name) -> std::optional<const rt::ClassInfo*> {
    if (name == "CoinSprite") return &kCoin;
    if (name == "levelNames") return nullptr;  // a definition that is not a class
    return std::nullopt;
  });
  EXPECT_EQ(KP_BmdAssets::getDefinition("CoinSprite"), &kCoin);
  EXPECT_EQ(KP_BmdAssets::getDefinition("levelNames"), nullptr);
  EXPECT_EQ(errorOf([] { KP_BmdAssets::getDefinition("Nothing"); }),
            "Невозможно найти класс с именем Nothing");
  // Without a domain even a name found a moment ago is unknown. It also keeps this lambda from
  // answering in later tests.
  KP_BmdAssets::setDomain(nullptr);
  EXPECT_EQ(errorOf([] { KP_BmdAssets::getDefinition("CoinSprite"); }),
            "Невозможно найти класс с именем CoinSprite");
}

TEST(KP_BmdAssets, AssetsByNameAndClass) {
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* error;
  };
  KP_BmdAssets::addAsset(assetOf("CoinSprite", 1, 0xFFFF0000));
  KP_BmdAssets::addAsset(assetOf("CoinSprite", 3));  // replaces the first
  auto lost = assetOf("LostSprite", 2);
  KP_BmdAssets::addAsset(lost);
  // Destroyed after it was added: the registry shares the object, so the next lookup by this name
  // meets the destroyed asset.
  lost->destroy();
  KP_BmdAssets::addAsset(assetOf("EmptySprite", 0));
  const Case cases[] = {
      {"by name", [] { EXPECT_EQ(KP_BmdAssets::getTexturesByName("CoinSprite")->size(), 3u); }, ""},
      {"by class", [] { EXPECT_EQ(KP_BmdAssets::getTexturesByClass(kCoin)->size(), 3u); }, ""},
      {"asset by class", [] { EXPECT_EQ(*KP_BmdAssets::getAssetByClass(kCoin)->name, "CoinSprite"); }, ""},
      {"missing frames list", [] { KP_BmdAssets::getTexturesByName("Ghost"); },
       "Невозможно найти объект с именем Ghost"},
      {"missing asset", [] { KP_BmdAssets::getAssetByName("Ghost"); },
       "Невозможно найти объект с именем Ghost"},
      {"destroyed asset", [] { KP_BmdAssets::getTexturesByName("LostSprite"); },
       "Ошибка при загрузке текстур для \"LostSprite\""},
      {"empty frame list", [] { KP_BmdAssets::getTexturesByName("EmptySprite"); },
       "Ошибка при загрузке текстур для \"EmptySprite\""},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.run), c.error) << c.what;
  // This lookup gives null and does not throw, even though an asset of that name is registered.
  EXPECT_EQ(KP_BmdAssets::getTextureByName("CoinSprite"), nullptr);
  // Green is the colour of the second asset; red would mean that the first one was still there.
  EXPECT_EQ(KP_BmdAssets::getTexturesByName("CoinSprite")->front()->bitmapData->getPixel32(0, 0),
            0xFF00FF00u);
}

TEST(KP_BmdTexture, ACloneOwnsItsPixels) {
  KP_BmdTexture frame(std::make_unique<rt::BitmapData>(2, 2, 0xFF0000FF), rt::Rectangle{-3, -4, 2, 2});
  auto copy = frame.clone();
  // Destroying the copy empties its bitmap and rectangle. The original must keep both, which
  // shared pixels would not allow.
  copy->destroy();
  EXPECT_EQ(copy->bitmapData, nullptr);
  EXPECT_FALSE(copy->rect);
  ASSERT_NE(frame.bitmapData, nullptr);
  EXPECT_EQ(frame.bitmapData->getPixel32(1, 1), 0xFF0000FFu);
  EXPECT_EQ(*frame.rect, (rt::Rectangle{-3, -4, 2, 2}));
  EXPECT_EQ(KP_BmdTexture::EMPTY_FRAME().bitmapData->getPixel32(0, 0), 0xFFFFFFFFu);
}

}  // namespace
