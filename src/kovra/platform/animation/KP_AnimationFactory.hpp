#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/animation/KP_AnimationData.hpp"
#include "runtime/art/ArtClip.hpp"
#include "runtime/files/XmlDocument.hpp"

// The registry of bone animations by name, read once at start-up from art clips (or from
// their XML form) and played by bone clips without the art. Registering under a taken name
// replaces the data; clips built before keep what they took.
//
// Both readers refuse what cannot be played (no states, a state of no frames, bones that
// differ between states), with a KP_Error naming the animation and the place; nothing is
// registered then.
class KP_AnimationFactory {
 public:
  KP_AnimationFactory() = delete;

  static constexpr std::string_view SPRITE = "Sprite";
  static constexpr std::string_view MOVIE_CLIP = "MovieClip";

  // Bones: the clip's child clips from the top of the stacking order down, but for unnamed
  // ones; states: one per frame label, in frame order, to the next label or the last frame.
  // The clip is left on the last frame read.
  static std::shared_ptr<const KP_AnimationData> parseFromMovieClip(std::string_view name, rt::ArtClip& clip);
  // The XML form: states of bones of keyframes; positions of the poses times `scale`.
  static std::shared_ptr<const KP_AnimationData> parseFromXML(std::string_view name,
                                                              const rt::XmlDocument& xml, double scale = 1);
  // Null when nothing is registered under the name.
  static std::shared_ptr<const KP_AnimationData> getAnimation(std::string_view name);

 private:
  struct XmlKeyframe {
    double length;
    KP_BonePose pose;
  };
  struct XmlBone {
    std::string name;
    std::string type;
    std::vector<XmlKeyframe> keyframes;
  };
  struct XmlState {
    std::string name;
    std::uint32_t length;
    std::vector<XmlBone> bones;
  };

  static double tween(double currentFrame, double startValue, double endValue, double totalFrames) noexcept;
  static KP_BonePose tween(double currentFrame, const KP_BonePose& start, const KP_BonePose& end,
                           double totalFrames) noexcept;
  // The first pass of parseFromXML: the document as plain records, checked.
  static std::vector<XmlState> parseXML(const rt::XmlDocument& xml);
  static XmlBone parseXmlBone(const rt::XmlElement& element, std::uint32_t stateLength);
  static void fillBoneFrames(const XmlBone& bone, double scale, KP_KovraClipState& state);
  static void registerAnimation(std::string_view name, std::shared_ptr<const KP_AnimationData> data);
};
