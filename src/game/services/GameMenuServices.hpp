#pragma once
#include <string>

#include "game/menus/MenuServices.hpp"

namespace rt {
class RecordFolder;
}

// What the menus get of the lives, the advert policy and the rewarded-video window: the level
// list's lives timer (its record in `saves`, the program's folder when null), the "videoAds"
// window (its texts read from `assetsFolder`), the more-games page and the lives count.
struct GameMenuServices {
  static MenuServices make(const std::string& assetsFolder, rt::RecordFolder* saves);
};
