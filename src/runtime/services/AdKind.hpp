#pragma once
#include <string_view>

namespace rt {

// The kinds of advert an advert service caches and shows.
enum class AdKind { RewardedVideo, Interstitial, MoreApps };

constexpr std::string_view adKindName(AdKind kind) noexcept {
  switch (kind) {
    case AdKind::RewardedVideo:
      return "rewarded video";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::MoreApps:
      return "more apps";
  }
  return "?";
}

}  // namespace rt
