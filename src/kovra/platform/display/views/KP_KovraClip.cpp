/*
 * Animates a set of bone views from stored poses. init() builds one view per bone, enters state 1
 * and starts listening for stage events, which join the clip to a controller and take it off
 * again. Each controller step enters onEnterFrame(), which either moves a running blend on or runs
 * the frame's action, poses the bones and moves the frame counter. bones_, boneNodes_,
 * prevFrameArray_ and each frame's pose list share one index order, so entry j is the same bone in
 * all of them.
 */
#include "kovra/platform/display/views/KP_KovraClip.hpp"

#include <algorithm>
#include <string>

#include "kovra/platform/animation/KP_AnimationFactory.hpp"
#include "kovra/platform/display/views/KP_ClipController.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/gpu/Node.hpp"
#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Poses one bone view. On the GPU the node is written directly: the view's setters do the same
// through a call each, which made up most of a step's time.
void poseNode(rt::gpu::Node& node, double x, double y, double rotation, double scaleX, double scaleY) {
  node.setX(x);
  node.setY(y);
  node.setRotation(rotation);
  node.setScaleX(scaleX);
  node.setScaleY(scaleY);
}

// Rotation is in radians on both paths. A bone without a GPU node goes through the view's setters.
void poseBone(KP_View& bone, double x, double y, double rotation, double scaleX, double scaleY) {
  if (rt::gpu::Node* node = KP_View::gpuMode ? bone.gpuView() : nullptr) {
    poseNode(*node, x, y, rotation, scaleX, scaleY);
    return;
  }
  bone.setX(x);
  bone.setY(y);
  bone.setRotationInRadians(rotation);
  bone.setScaleX(scaleX);
  bone.setScaleY(scaleY);
}

// Owns every clip make() gave out; none is ever freed while the program runs.
rt::FreeList<KP_KovraClip>& madeClips() {
  static rt::NoDestroy<rt::FreeList<KP_KovraClip>> list;
  return *list;
}

}  // namespace

KP_KovraClip* KP_KovraClip::make(std::string_view name, bool smoothing) {
  return madeClips().make(name, smoothing);
}

// An animation without states is refused here because init() enters state 1 and then reads poses
// through state_, which would still be null.
std::shared_ptr<const KP_AnimationData> KP_KovraClip::requireAnimation(std::string_view name) {
  std::shared_ptr<const KP_AnimationData> data = KP_AnimationFactory::getAnimation(name);
  if (!data) throw KP_Error("KP_KovraClip: no animation is registered under " + quoted(name));
  if (data->states.empty()) throw KP_Error("KP_KovraClip: the animation " + quoted(name) + " has no states");
  return data;
}

KP_KovraClip::KP_KovraClip(std::string_view name, bool smoothing, const rt::ClassInfo& built)
    : KP_KovraClip(requireAnimation(name), smoothing, built) {}

KP_KovraClip::KP_KovraClip(std::shared_ptr<const KP_AnimationData> data, bool smoothing,
                           const rt::ClassInfo& built)
    : KP_ViewContainer(built), data_(std::move(data)), smoothing_(smoothing) {
  init();
}

KP_KovraClip::~KP_KovraClip() {
  KP_View::removeFromParent(false);
  dispose();
}

void KP_KovraClip::init() {
  actions_.resize(data_->states.size());
  // One empty slot per frame, so a state of 12 frames gets 12 and runFrameAction() can index
  // without a range check.
  for (std::size_t s = 0; s < actions_.size(); ++s) actions_[s].resize(data_->states[s]->totalFrames());
  try {
    for (const KP_BoneRecord& bone : data_->bones)
      bones_.push_back(createBoneView(bone.type, bone.name, bone.data));
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the bones made so far are
    // released here.
    releaseBones();
    throw;
  }
  prevFrameArray_.reserve(bones_.size());
  boneNodes_.reserve(bones_.size());
  // No blend starts here, as currentState_ is still -1 and there is no old pose. It must precede
  // redrawFrame(), which needs state_ and currentFrame_.
  setCurrentState(1);
  redrawFrame();
  listenToStage();
}

KP_View* KP_KovraClip::createBoneView(std::string_view type, std::string_view name, const KP_BonePose& data) {
  KP_View* view = nullptr;
  if (type == SPRITE) {
    view = KP_SpriteView::createByName(name, true);
  } else if (type == MOVIE_CLIP) {
    view = KP_ClipView::createByName(name, true, 60);
  } else {
    throw KP_Error("KP_KovraClip: bone " + quoted(name) + " has the type " + quoted(type) +
                   ", neither \"Sprite\" nor \"MovieClip\"");
  }
  view->setX(data.x);
  view->setY(data.y);
  view->setRotationInRadians(data.rotation);
  view->setScaleX(data.scaleX);
  view->setScaleY(data.scaleY);
  // Inserting at 0 pushes earlier bones up: bones A, B, C end as children C, B, A.
  addViewAt(view, 0);
  return view;
}

void KP_KovraClip::listenToStage() {
  addedHandle_ = addEventCallback(rt::gpu::Node::ADDED_TO_STAGE, [this](rt::Event&) {
    // Leaving first keeps the clip from being registered with two controllers, which would step it
    // twice.
    leaveController();
    if (KP_ClipController* controller = KP_ClipController::getController(*this)) {
      controller->addClip(this);
      controller_ = controller->lifeline();
    }
  });
  removedHandle_ =
      addEventCallback(rt::gpu::Node::REMOVED_FROM_STAGE, [this](rt::Event&) { leaveController(); });
}

// A lifeline that reads null means the controller has ended, so only the reference is dropped.
// Repeated calls do nothing.
void KP_KovraClip::leaveController() noexcept {
  if (controller_ && *controller_) (*controller_)->removeClip(this);
  controller_.reset();
}

KP_ClipController* KP_KovraClip::clipController() const noexcept {
  return controller_ ? *controller_ : nullptr;
}

void KP_KovraClip::releaseBones() {
  // Bone views taken into another container (the ragdoll's) belong to it now.
  for (KP_View* bone : bones_)
    if (bone->parent() == this) removeView(bone, true);
  bones_.clear();
  boneNodes_.clear();
  boneNodesAt_ = kNoBoneNodes;
}

void KP_KovraClip::dispose() {
  if (disposed_) return;
  // An action may be running: it is destroyed once it returns (runFrameAction holds it).
  for (auto& stateActions : actions_) stateActions.clear();
  actions_.clear();
  // Set before the remaining teardown, so a nested dispose() returns at once and runFrameAction()
  // knows that actions_ is empty.
  disposed_ = true;
  addedHandle_.remove();
  removedHandle_.remove();
  leaveController();
  releaseBones();
  KP_ViewContainer::dispose();
}

bool KP_KovraClip::runFrameAction() {
  if (disposed_) return true;
  if (!hasActions_) return false;
  // Taken before the action runs, since it may change state or frame and must still go back to its
  // own slot. State 2, frame 5 is actions_[1][4].
  std::size_t s = static_cast<std::size_t>(currentState_ - 1);
  std::size_t f = currentFrame_ - 1;
  if (!actions_[s][f]) return false;
  // Held here while it runs, so that replacing it or disposing the clip cannot destroy it.
  FrameAction running = std::move(actions_[s][f]);
  // Its slot is empty meanwhile, so an action that shows its own frame again does not call itself.
  running();
  // dispose() has emptied actions_, so indexing it below would be out of range.
  if (disposed_) return true;
  // A slot filled during the call holds a replacement set by the action, which is kept.
  if (!actions_[s][f]) actions_[s][f] = std::move(running);
  return stopped;
}

void KP_KovraClip::redrawFrame() {
  if (runFrameAction()) return;
  // The poses are looked up after the action, so if it moved the clip to another frame, that frame
  // is shown.
  setBones(currentPoses());
}

// `poses` needs at least one entry per bone, in bone order; the length is not checked.
void KP_KovraClip::setBones(const std::vector<KP_BonePose>& poses) {
  const KP_BonePose* pose = poses.data();
  if (!KP_View::gpuMode) {
    for (KP_View* bone : bones_) {
      poseBone(*bone, pose->x, pose->y, pose->rotation, pose->scaleX, pose->scaleY);
      ++pose;
    }
    return;
  }
  // Plain pointers and the count held in locals: the node writes would otherwise make the
  // compiler reload them on every bone.
  const std::vector<rt::gpu::Node*>& nodes = boneNodes();
  rt::gpu::Node* const* node = nodes.data();
  const std::size_t count = nodes.size();
  for (std::size_t j = 0; j < count; ++j, ++pose) {
    if (node[j])
      poseNode(*node[j], pose->x, pose->y, pose->rotation, pose->scaleX, pose->scaleY);
    else
      poseBone(*bones_[j], pose->x, pose->y, pose->rotation, pose->scaleX, pose->scaleY);
  }
}

void KP_KovraClip::readBoneNodes() {
  // Reading each bone view for its node on every step cost a cache miss per bone.
  boneNodes_.clear();
  // Null nodes are stored too, to keep the indexes in line with bones_.
  for (KP_View* bone : bones_) boneNodes_.push_back(bone->gpuView());
  boneNodesAt_ = KP_View::gpuViewChanges();
}

void KP_KovraClip::onEnterFrame() {
  if (stopped || disposed_) return;
  // A blend step runs no frame action and leaves the frame counter alone.
  if (tweenMode_) {
    tweenTwoFrames();
    return;
  }
  // An action that stops the clip also keeps currentFrame_ where it is, so playing resumes on this
  // frame.
  if (runFrameAction()) return;
  setBones(currentPoses());
  // Moves on after posing and wraps whatever `repeat` says: with 3 frames the steps show 1, 2, 3,
  // 1, or in reverse 3, 2, 1, 3.
  if (!reverse_) {
    currentFrame_ = currentFrame_ == totalFrames_ ? 1 : currentFrame_ + 1;
  } else {
    currentFrame_ = currentFrame_ == 1 ? totalFrames_ : currentFrame_ - 1;
  }
}

void KP_KovraClip::tweenTwoFrames() {
  // Counted before use: with changeStateTime 8, steps 1 to 7 show 1/8 to 7/8 of the way and step 8
  // lands on the target. The step after that runs the target frame's action and shows the frame
  // once more.
  ++tweenTimer_;
  const std::vector<KP_BonePose>& target = currentPoses();
  // Ends on the target itself, also when changeStateTime was lowered below the steps taken.
  if (tweenTimer_ >= changeStateTime) {
    setBones(target);
    tweenMode_ = false;
    return;
  }
  // Doubles keep the fractions. Going from x 10 to 26 over 8 steps, step 2 gives 10 + 16 / 8 * 2 =
  // 14.
  const double total = changeStateTime, frame = tweenTimer_;
  for (std::size_t j = 0; j < bones_.size(); ++j) {
    const KP_BonePose& from = prevFrameArray_[j];
    const KP_BonePose& to = target[j];
    poseBone(*bones_[j], tween(from.x, to.x, total, frame), tween(from.y, to.y, total, frame),
             tween(from.rotation, to.rotation, total, frame), tween(from.scaleX, to.scaleX, total, frame),
             tween(from.scaleY, to.scaleY, total, frame));
  }
}

void KP_KovraClip::setCurrentState(std::uint32_t value) {
  if (value < 1 || value > totalStates() || static_cast<std::int32_t>(value) == currentState_) return;
  if (currentState_ != -1) {
    // Copied before state_ and currentFrame_ change, because currentPoses() reads both. These are
    // the stored poses of the current frame, not the places where the bones stand in a blend that
    // is still running.
    const std::vector<KP_BonePose>& from = currentPoses();
    prevFrameArray_.assign(from.begin(), from.end());
    // A blend of 0 steps is no blend: the next step shows the new state's frame 1.
    tweenMode_ = changeStateTime > 0;
    tweenTimer_ = 0;
  }
  currentState_ = static_cast<std::int32_t>(value);
  // A plain pointer into the animation, which data_ keeps alive.
  state_ = data_->states[value - 1].get();
  currentFrame_ = 1;
  totalFrames_ = state_->totalFrames();
  stopped = false;
}

void KP_KovraClip::fastChangeStage(std::uint32_t state) {
  setCurrentState(state);
  // Cleared before the redraw, so a blend started by the frame's own action survives.
  tweenMode_ = false;
  redrawFrame();
}

void KP_KovraClip::setCurrentFrame(std::uint32_t value) {
  // Out-of-range values go to the nearest end: with 12 frames, 0 becomes 1 and 99 becomes 12.
  currentFrame_ = std::clamp<std::uint32_t>(value, 1, totalFrames_);
  redrawFrame();
}

void KP_KovraClip::gotoAndStop(std::uint32_t frame) {
  setCurrentFrame(frame);
  // Set after the redraw, so it overrides a play() made by the frame's action; gotoAndPlay()
  // overrides a stop() the same way.
  stopped = true;
}

void KP_KovraClip::gotoAndPlay(std::uint32_t frame) {
  setCurrentFrame(frame);
  stopped = false;
}

// On the last frame without `repeat` nothing happens, not even a redraw. The `reverse_` flag plays
// no part.
void KP_KovraClip::nextFrame() {
  if (currentFrame_ < totalFrames_) {
    setCurrentFrame(currentFrame_ + 1);
  } else if (repeat) {
    currentFrame_ = 1;
    redrawFrame();
  }
}

// With `repeat` and 12 frames, frame 1 goes back to 12.
void KP_KovraClip::prevFrame() {
  if (currentFrame_ > 1) {
    setCurrentFrame(currentFrame_ - 1);
  } else if (repeat) {
    currentFrame_ = totalFrames_;
    redrawFrame();
  }
}

void KP_KovraClip::addStateFrameAction(std::uint32_t frame, FrameAction callback, std::uint32_t state) {
  if (disposed_ || state < 1 || state > actions_.size()) return;
  std::vector<FrameAction>& stateActions = actions_[state - 1];
  if (frame < 1 || frame > stateActions.size()) return;
  // Replaces any action already there; an empty callback clears the slot.
  stateActions[frame - 1] = std::move(callback);
  hasActions_ = true;
}

void KP_KovraClip::addFrameAction(std::uint32_t frame, FrameAction callback) {
  // Binds to the state current at this call, so the action does not run on the same frame number
  // of another state.
  addStateFrameAction(frame, std::move(callback), currentState());
}
