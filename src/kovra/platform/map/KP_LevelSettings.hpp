#pragma once
#include "kovra/platform/map/KP_SettingsBag.hpp"

// The level's settings, one text per attribute of the level file's settings element.
class KP_LevelSettings : public KP_SettingsBag {
  KOVRA_CLASS("kovra.platform.map::KP_LevelSettings", KP_SettingsBag)
};
