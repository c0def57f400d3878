#include "game/app/AppParts.hpp"

#include "game/app/Settings.hpp"
#include "game/assets/Animations.hpp"
#include "game/assets/GpuAssetLoader.hpp"
#include "game/assets/Sounds.hpp"

// The game's parts. Each is filled in here as the gameplay lands; until then the game is
// missing and the level flow cannot be made.
AppParts AppParts::game() {
  AppParts parts;
  parts.parseAnimations = [] { Animations::init(); };
  parts.makeAssetLoader = [] {
    return std::unique_ptr<KP_GpuAssetLoader>(
        std::make_unique<GpuAssetLoader>(Settings::gameScale, Settings::menuScale));
  };
  parts.musicTracks = {"MusicTrack_3", "MusicTrack_2", "MusicTrack_4", "MusicTrack_1"};
  parts.sounds = Sounds::ARRAY;
  return parts;
}
