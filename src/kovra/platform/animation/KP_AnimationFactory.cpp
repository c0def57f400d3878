/*
 * Makes bone animations playable by working out a pose for each bone in each frame ahead of time,
 * then files them by name. parseFromMovieClip steps an art clip through its frames and copies the
 * poses it finds. parseFromXML first has parseXML check the document into plain records, then has
 * fillBoneFrames interpolate between keyframes. Both register only as their last step, so an error
 * on the way leaves the registry as it was. The data is shared and constant once it is handed out.
 */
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
// Every pose is made when the animation is read: a bound no real animation nears (the hero's is
// a few thousand) keeps a small hostile file from taking gigabytes.
constexpr double kMaxPoses = 1e6;

using Registry = std::map<std::string, std::shared_ptr<const KP_AnimationData>, std::less<>>;

Registry& animations() {
  // Made at the first call, so it is ready however early an animation is registered.
  static rt::NoDestroy<Registry> registry;
  return *registry;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string count(std::size_t n) { return rt::numberToText(static_cast<std::int64_t>(n)); }

// Art clips give rotation in degrees, poses hold radians: 90 becomes about 1.5708.
KP_BonePose poseOf(const rt::ArtClip& child) {
  return {child.x(), child.y(), child.rotation() * kDegreesToRadians, child.scaleX(), child.scaleY()};
}

[[noreturn]] void refuse(const rt::XmlElement& element, const std::string& problem) {
  throw KP_Error(element.describe(problem));
}

double wholeFrames(const rt::XmlElement& element, double max) {
  double value = element.requireNumber("l");
  // Written as a negated condition so that NaN, which fails every comparison, is refused too. With
  // max 10000, 1 and 10000 pass; 0, 2.5 and 10001 do not.
  if (!(value >= 1 && value <= max && value == std::floor(value)))
    refuse(element, "attribute \"l\" must be a whole number of frames from 1 to " + rt::numberToText(max) +
                        ", not " + quoted(element.attribute("l")));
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
    // end is the frame after the state's last. In a clip of 30 frames with labels on 1 and 11, the
    // first state ends before 11 and has 10 frames; the second ends before 31 and has 20.
    int end = s + 1 < labels.size() ? labels[s + 1].frame : clip.totalFrames() + 1;
    // Two labels on the same frame would leave the first with no frames. The test must come before
    // the cast below, which would turn a negative length into a huge one.
    if (end <= labels[s].frame)
      throw KP_Error(where + ": the state of label " + quoted(labels[s].name) + " has no frames");
    auto state = std::make_unique<KP_KovraClipState>(static_cast<std::uint32_t>(end - labels[s].frame),
                                                     static_cast<std::uint32_t>(labels[s].frame));
    for (std::uint32_t i = 0; i < state->totalFrames(); ++i) {
      // Clip frames count from 1 and state frames from 0, so entry 0 is the label's own frame.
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
  // All checks happen here, before any pose is made; the loops below rely on at least one state
  // and on at least one keyframe for each bone.
  std::vector<XmlState> states = parseXML(xml);
  auto data = std::make_shared<KP_AnimationData>();
  for (std::size_t s = 0; s < states.size(); ++s) {
    auto state = std::make_unique<KP_KovraClipState>(states[s].length);
    for (const XmlBone& bone : states[s].bones) {
      // Bone records come from the first state, their first pose unscaled.
      if (s == 0) data->bones.push_back({bone.name, bone.type, bone.keyframes.front().pose});
      // Each call appends one pose to every frame, so going through the bones in order is what
      // makes pose j belong to bone j.
      fillBoneFrames(bone, scale, *state);
    }
    data->states.push_back(std::move(state));
  }
  registerAnimation(name, data);
  return data;
}

std::shared_ptr<const KP_AnimationData> KP_AnimationFactory::getAnimation(std::string_view name) {
  // The map's transparent comparison finds a string_view without building a string.
  auto found = animations().find(name);
  return found == animations().end() ? nullptr : found->second;
}

double KP_AnimationFactory::tween(double currentFrame, double startValue, double endValue,
                                  double totalFrames) noexcept {
  // A straight line from start to end: frame 1 of 4 from 0 to 10 gives 2.5. totalFrames must not
  // be 0; the keyframe lengths passed in are at least 1.
  return startValue + (endValue - startValue) / totalFrames * currentFrame;
}

// Rotation is blended as a plain number, not the shorter way round: from 350 to 10 degrees it
// turns back through 180.
KP_BonePose KP_AnimationFactory::tween(double currentFrame, const KP_BonePose& start, const KP_BonePose& end,
                                       double totalFrames) noexcept {
  return {tween(currentFrame, start.x, end.x, totalFrames), tween(currentFrame, start.y, end.y, totalFrames),
          tween(currentFrame, start.rotation, end.rotation, totalFrames),
          tween(currentFrame, start.scaleX, end.scaleX, totalFrames),
          tween(currentFrame, start.scaleY, end.scaleY, totalFrames)};
}

std::vector<KP_AnimationFactory::XmlState> KP_AnimationFactory::parseXML(const rt::XmlDocument& xml) {
  std::vector<XmlState> states;
  double poses = 0;
  const rt::XmlElement root = xml.root();
  for (const rt::XmlElement& node : root.children()) {
    XmlState state{std::string(node.attribute("name")),
                   static_cast<std::uint32_t>(wholeFrames(node, kMaxStateFrames)),
                   {}};
    for (const rt::XmlElement& boneNode : node.children()) {
      XmlBone bone = parseXmlBone(boneNode, state.length);
      // Poses are matched to bones by position, so every state must list the same bones.
      if (!states.empty()) {
        const std::vector<XmlBone>& first = states.front().bones;
        std::size_t j = state.bones.size();
        // The size test comes first, so a bone beyond the first state's list is refused without
        // reading past its end.
        if (j >= first.size() || first[j].name != bone.name || first[j].type != bone.type)
          refuse(boneNode, "the states do not list the same bones: bone " + count(j) + " is " +
                               quoted(bone.name) + " here and " +
                               (j < first.size() ? quoted(first[j].name) : std::string("missing")) +
                               " in the first state");
      }
      state.bones.push_back(std::move(bone));
    }
    // Surplus bones were refused above, so this catches a state that lists too few.
    if (!states.empty() && state.bones.size() != states.front().bones.size())
      refuse(node, "the states do not list the same bones: " + count(state.bones.size()) + " here, " +
                       count(states.front().bones.size()) + " in the first state");
    // Summed as doubles, so large counts cannot wrap round below the limit. States of 10000 frames
    // and 20 bones add 200000 each: five reach the limit exactly and pass, a sixth is refused.
    poses += double(state.length) * double(state.bones.size());
    if (poses > kMaxPoses)
      refuse(node,
             "the states reach more than " + rt::numberToText(kMaxPoses) + " poses (frames times bones)");
    states.push_back(std::move(state));
  }
  if (states.empty()) refuse(root, "no states; an animation needs at least one");
  return states;
}

KP_AnimationFactory::XmlBone KP_AnimationFactory::parseXmlBone(const rt::XmlElement& node,
                                                               std::uint32_t stateLength) {
  XmlBone bone{std::string(node.name()), node.requireText("type"), {}};
  if (bone.type != SPRITE && bone.type != MOVIE_CLIP)
    refuse(node, "attribute \"type\" must be \"Sprite\" or \"MovieClip\", not " + quoted(bone.type));
  // Starts at 1 because the first keyframe also supplies the opening frame. Lengths 4 and 5
  // therefore cover 1 + 4 + 5 = 10 frames.
  double covered = 1;
  for (const rt::XmlElement& key : node.children()) {
    double length = wholeFrames(key, kMaxStateFrames);
    KP_BonePose pose{key.requireNumber("x"), key.requireNumber("y"),
                     key.requireNumber("r") * kDegreesToRadians, key.requireNumber("sx"),
                     key.requireNumber("sy")};
    bone.keyframes.push_back({length, pose});
    covered += length;
  }
  if (bone.keyframes.empty()) refuse(node, "no keyframes");
  // One keyframe holds its pose; several run out after the last one has moved back to the first.
  if (bone.keyframes.size() > 1 && covered < stateLength)
    refuse(node, "the keyframes cover " + rt::numberToText(covered) + " frames of the state's " +
                     rt::numberToText(stateLength));
  return bone;
}

// Walks the keyframes in step with the state's frames, t counting the frames since keyframe k; the
// last keyframe moves back towards the first. Two keyframes of length 2 with x 0 and 10 give 0, 5,
// 10, 5, 0. The scale applies to positions only, not to rotation or the bone's own scale.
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
    // Exact comparison works because both sides are whole numbers.
    if (n > 1 && t == a.length) {
      ++k;
      // The increment below makes the next keyframe begin at 1: its frame 0 would repeat the pose
      // just written.
      t = 0;
    }
    t += 1;
  }
}

void KP_AnimationFactory::registerAnimation(std::string_view name,
                                            std::shared_ptr<const KP_AnimationData> data) {
  // Replacing an entry only drops the registry's share; whoever still holds the old data keeps it
  // alive.
  animations().insert_or_assign(std::string(name), std::move(data));
}
