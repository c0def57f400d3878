#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/BitmapData.hpp"
#include "runtime/files/XmlDocument.hpp"

namespace rt::gpu {
class Image;
class Texture;
class TextureAtlas;
}  // namespace rt::gpu

// The texts of the rewarded-video window as pictures: the localised texts (Lang), white and
// bold with a coloured glow, rendered once into the 1024 x 512 atlas "video_window_atlas"; the
// window shows images cut from it. Every image must lie inside its place: one-line texts
// within their field width (plus the margins), each column within its part of the atlas. A
// text that does not fit is reported (problems), never drawn over its neighbours' places.
class TextAtlas {
 public:
  TextAtlas() = delete;

  static constexpr const char* TITLE = "gameOver";
  static constexpr const char* BUTTON = "watchNow";
  static constexpr const char* BUTTON_GRAY = "watchNowGray";
  static constexpr const char* MESSAGE = "message";
  static constexpr const char* NO_INTERNET = "error";
  static constexpr const char* LOADING = "loading";
  static constexpr const char* TRY_AGAIN = "tryAgain";
  static constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;
  static constexpr double NORMAL_TEXT_SIZE = 26;
  static constexpr double LARGE_TEXT_SIZE = 32;
  static constexpr int PADDING = 10;
  static constexpr int TITLE_WIDTH = 360;
  static constexpr int BUTTON_WIDTH = 340;
  static constexpr int MESSAGE_WIDTH = 570;
  static constexpr double GLOW_BLUR = 6;
  static constexpr double GLOW_STRENGTH = 10;
  static constexpr std::uint32_t TITLE_GLOW = 0x8E9946;
  static constexpr std::uint32_t MESSAGE_GLOW = 0xA6B352;
  static constexpr std::uint32_t BUTTON_GLOW = 0xE59C1F;
  static constexpr std::uint32_t ERROR_GLOW = 0x999999;
  static constexpr const char* ATLAS_NAME = "video_window_atlas";
  static constexpr int ATLAS_WIDTH = 1024;
  static constexpr int ATLAS_HEIGHT = 512;
  static constexpr int LEFT_COLUMN_X = 1;
  static constexpr int RIGHT_COLUMN_X = 592;

  // One image: which text, how it is set, and where it goes.
  struct Image {
    const char* name;
    const char* textId;
    double size;
    int fieldWidth;
    bool wrapped;
    std::uint32_t glow;
    bool rightColumn;
  };
  // The seven images in drawing order.
  static const std::vector<Image>& IMAGES();

  struct Region {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
  };
  // A rendering of the current language's texts.
  struct Rendering {
    std::unique_ptr<rt::BitmapData> bitmap;
    std::vector<Region> regions;  // in the description's order
    // Texts that do not fit their place, and characters no font could draw, one line each.
    std::vector<std::string> problems;
  };

  // Renders the seven images into one atlas bitmap (no GPU needed).
  static Rendering render();
  // One text image: the field's bounds grown by the margin on every side.
  static std::unique_ptr<rt::BitmapData> getTextBitmap(const Image& image,
                                                       std::vector<std::string>* problems = nullptr);
  // The "TextureAtlas" description of the regions.
  static rt::XmlDocument describe(const std::vector<Region>& regions);

  // Renders and builds the atlas; with `reload`, refills the existing atlas texture in place
  // from a fresh rendering (for a restored GPU context). Problems go to the debug log.
  static void init(bool reload = false);
  static rt::gpu::TextureAtlas* atlas();
  static std::shared_ptr<rt::gpu::Texture> getTexture(std::string_view textureId);
  // A new image of the named texture, at y. The caller owns it.
  static std::unique_ptr<rt::gpu::Image> getImage(std::string_view textureId, double y = 0);
};
