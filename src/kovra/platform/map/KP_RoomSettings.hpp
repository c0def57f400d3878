#pragma once
#include "kovra/platform/map/KP_SettingsBag.hpp"

// A room's own settings, written from its "settings." variables by the level loader.
class KP_RoomSettings : public KP_SettingsBag {
  KOVRA_CLASS("kovra.platform.map::KP_RoomSettings", KP_SettingsBag)
};
