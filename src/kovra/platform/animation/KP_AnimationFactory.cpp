#include "kovra/platform/animation/KP_AnimationFactory.hpp"

#include <cmath>
#include <map>

#include "kovra/platform/animation/boneChildren.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
// The longest state the XML form may describe, as long as the longest art clip.
constexpr double kMaxStateFrames = 10000;

using Registry = std::map<std::string, std::shared_ptr<const KP_AnimationData>, std::less<>>;

Registry& animations() {
  static rt::NoDestroy<Registry> registry;
  return *registry;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string count(std::size_t n) { return rt::numberToText(static_cast<std::int64_t>(n)); }

KP_BonePose poseOf(const rt::ArtClip& child) {
  return {child.x(), child.y(), child.rotation() * kDegreesToRadians, child.scaleX(), child.scaleY()};
}

[[noreturn]] void refuse(const rt::XmlDocument& xml, const pugi::xml_node& node, const std::string& problem) {
  throw KP_Error(xml.describe(node, problem));
}

double wholeFrames(const rt::XmlDocument& xml, const pugi::xml_node& node, double max) {
  double value = xml.requireNumber(node, "l");
  if (!(value >= 1 && value <= max && value == std::floor(value)))
    refuse(xml, node,
           "attribute \"l\" must be a whole number of frames from 1 to " + rt::numberToText(max) + ", not " +
               quoted(node.attribute("l").value()));
  return value;
}

}  // namespace

std::shared_ptr<const KP_AnimationData> KP_AnimationFactory::parseFromMovieClip(std::string_view name,
                                                                                rt::ArtClip& clip) {
  std::string where =
      "parseFromMovieClip: animation " + quoted(name) + ": art clip " + quoted(clip.className());
  const std::vector<rt::FrameLabel>& labels = clip.currentLabels();
  if (labels.empty()) throw KP_Error(where + " has no frame labels; an animation needs at least one state");

  auto data = std::make_shared<KP_AnimationData>();
  clip.gotoAndStop(clip.currentFrame());
  for (const rt::ArtClip* child : kovra::boneChildren(clip)) {
    std::string type(child->totalFrames() > 1 ? MOVIE_CLIP : SPRITE);
    data->bones.push_back({std::string(child->className()), type, poseOf(*child)});
  }
  for (std::size_t s = 0; s < labels.size(); ++s) {
    int end = s + 1 < labels.size() ? labels[s + 1].frame : clip.totalFrames() + 1;
    if (end <= labels[s].frame)
      throw KP_Error(where + ": the state of label " + quoted(labels[s].name) + " has no frames");
    auto state = std::make_unique<KP_KovraClipState>(static_cast<std::uint32_t>(end - labels[s].frame),
                                                     static_cast<std::uint32_t>(labels[s].frame));
    for (std::uint32_t i = 0; i < state->totalFrames(); ++i) {
      clip.gotoAndStop(labels[s].frame + static_cast<int>(i));
      for (const rt::ArtClip* child : kovra::boneChildren(clip)) state->frames[i].push_back(poseOf(*child));
    }
    data->states.push_back(std::move(state));
  }
  registerAnimation(name, data);
  return data;
}

std::shared_ptr<const KP_AnimationData> KP_AnimationFactory::parseFromXML(std::string_view name,
                                                                          const rt::XmlDocument& xml,
                                                                          double scale) {
  std::vector<XmlState> states = parseXML(xml);
  auto data = std::make_shared<KP_AnimationData>();
  for (std::size_t s = 0; s < states.size(); ++s) {
    auto state = std::make_unique<KP_KovraClipState>(states[s].length);
    for (const XmlBone& bone : states[s].bones) {
      // Bone records come from the first state, their first pose unscaled.
      if (s == 0) data->bones.push_back({bone.name, bone.type, bone.keyframes.front().pose});
      fillBoneFrames(bone, scale, *state);
    }
    data->states.push_back(std::move(state));
  }
  registerAnimation(name, data);
  return data;
}

std::shared_ptr<const KP_AnimationData> KP_AnimationFactory::getAnimation(std::string_view name) {
  auto found = animations().find(name);
  return found == animations().end() ? nullptr : found->second;
}

double KP_AnimationFactory::tween(double currentFrame, double startValue, double endValue,
                                  double totalFrames) noexcept {
  return startValue + (endValue - startValue) / totalFrames * currentFrame;
}

KP_BonePose KP_AnimationFactory::tween(double currentFrame, const KP_BonePose& start, const KP_BonePose& end,
                                       double totalFrames) noexcept {
  return {tween(currentFrame, start.x, end.x, totalFrames), tween(currentFrame, start.y, end.y, totalFrames),
          tween(currentFrame, start.rotation, end.rotation, totalFrames),
          tween(currentFrame, start.scaleX, end.scaleX, totalFrames),
          tween(currentFrame, start.scaleY, end.scaleY, totalFrames)};
}

std::vector<KP_AnimationFactory::XmlState> KP_AnimationFactory::parseXML(const rt::XmlDocument& xml) {
  std::vector<XmlState> states;
  pugi::xml_node root = xml.root();
  for (pugi::xml_node node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    XmlState state{node.attribute("name").value(),
                   static_cast<std::uint32_t>(wholeFrames(xml, node, kMaxStateFrames)),
                   {}};
    for (pugi::xml_node boneNode : node.children()) {
      if (boneNode.type() != pugi::node_element) continue;
      XmlBone bone = parseXmlBone(xml, boneNode, state.length);
      // Poses are matched to bones by position, so every state must list the same bones.
      if (!states.empty()) {
        const std::vector<XmlBone>& first = states.front().bones;
        std::size_t j = state.bones.size();
        if (j >= first.size() || first[j].name != bone.name || first[j].type != bone.type)
          refuse(xml, boneNode,
                 "the states do not list the same bones: bone " + count(j) + " is " + quoted(bone.name) +
                     " here and " + (j < first.size() ? quoted(first[j].name) : std::string("missing")) +
                     " in the first state");
      }
      state.bones.push_back(std::move(bone));
    }
    if (!states.empty() && state.bones.size() != states.front().bones.size())
      refuse(xml, node,
             "the states do not list the same bones: " + count(state.bones.size()) + " here, " +
                 count(states.front().bones.size()) + " in the first state");
    states.push_back(std::move(state));
  }
  if (states.empty()) refuse(xml, root, "no states; an animation needs at least one");
  return states;
}

KP_AnimationFactory::XmlBone KP_AnimationFactory::parseXmlBone(const rt::XmlDocument& xml,
                                                               const pugi::xml_node& node,
                                                               std::uint32_t stateLength) {
  XmlBone bone{node.name(), xml.requireText(node, "type"), {}};
  if (bone.type != SPRITE && bone.type != MOVIE_CLIP)
    refuse(xml, node, "attribute \"type\" must be \"Sprite\" or \"MovieClip\", not " + quoted(bone.type));
  double covered = 1;
  for (pugi::xml_node key : node.children()) {
    if (key.type() != pugi::node_element) continue;
    double length = wholeFrames(xml, key, kMaxStateFrames);
    KP_BonePose pose{xml.requireNumber(key, "x"), xml.requireNumber(key, "y"),
                     xml.requireNumber(key, "r") * kDegreesToRadians, xml.requireNumber(key, "sx"),
                     xml.requireNumber(key, "sy")};
    bone.keyframes.push_back({length, pose});
    covered += length;
  }
  if (bone.keyframes.empty()) refuse(xml, node, "no keyframes");
  // One keyframe holds its pose; several run out after the last one has moved back to the first.
  if (bone.keyframes.size() > 1 && covered < stateLength)
    refuse(xml, node,
           "the keyframes cover " + rt::numberToText(covered) + " frames of the state's " +
               rt::numberToText(stateLength));
  return bone;
}

void KP_AnimationFactory::fillBoneFrames(const XmlBone& bone, double scale, KP_KovraClipState& state) {
  const std::vector<XmlKeyframe>& keys = bone.keyframes;
  auto scaled = [scale](KP_BonePose pose) {
    pose.x *= scale;
    pose.y *= scale;
    return pose;
  };
  std::size_t n = keys.size();
  std::size_t k = 0;
  double t = 0;
  for (std::vector<KP_BonePose>& frame : state.frames) {
    const XmlKeyframe& a = keys[k];
    const XmlKeyframe& b = keys[(k + 1) % n];
    frame.push_back(n == 1 ? scaled(a.pose) : tween(t, scaled(a.pose), scaled(b.pose), a.length));
    if (n > 1 && t == a.length) {
      ++k;
      t = 0;
    }
    t += 1;
  }
}

void KP_AnimationFactory::registerAnimation(std::string_view name,
                                            std::shared_ptr<const KP_AnimationData> data) {
  animations().insert_or_assign(std::string(name), std::move(data));
}
