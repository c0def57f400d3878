#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "kovra/platform/animation/KP_AnimationData.hpp"
#include "kovra/platform/display/interfaces/KP_IMovieClip.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class KP_ClipController;

// A bone-animated clip: a container with one view per bone of an animation registered in
// KP_AnimationFactory (a sprite view for a "Sprite" bone, a clip view for a "MovieClip" one),
// whose steps pose every bone from the stored poses of the current frame. It has no frame
// rate: each controller step advances exactly one frame. A change of state blends the bones
// from their old poses to the new state's first poses over `changeStateTime` steps. Frame
// actions belong to the clip, not to the shared animation data.
//
// Children: the last bone is child 0, bone 0 the top child, as in the art. States and frames
// count from 1. A new clip stands in state 1 with frame 1 shown, playing.
class KP_KovraClip : public KP_ViewContainer, public KP_IMovieClip {
  KOVRA_CLASS("kovra.platform.display.views::KP_KovraClip", KP_ViewContainer)
 public:
  static constexpr std::string_view SPRITE = "Sprite";
  static constexpr std::string_view MOVIE_CLIP = "MovieClip";

  // A new clip of the animation, owned by the framework for the rest of the program: a
  // disposed clip is never freed, since a container may still list it. The container
  // factories make their bone clips this way.
  static KP_KovraClip* make(std::string_view name, bool smoothing = true);

  // The clip of the animation registered under `name`; a KP_Error naming it when nothing is
  // registered or the animation has no states, and the art library's error for a bone whose
  // art is missing (nothing is left half-built).
  explicit KP_KovraClip(std::string_view name, bool smoothing = true,
                        const rt::ClassInfo& built = staticClassInfo());
  ~KP_KovraClip() override;

  // Steps a blended change of state takes; 0 changes at once.
  std::uint32_t changeStateTime = 8;
  // Lets nextFrame() and prevFrame() wrap.
  bool repeat = false;
  // While true, steps do nothing.
  bool stopped = false;

  // Drops the frame actions, leaves the controller, disposes the bone views it still holds
  // (a bone view moved elsewhere is left alone), then disposes as a container.
  void dispose() override;

  // One step; called by the controller.
  void onEnterFrame() final;
  void gotoAndStop(std::uint32_t frame) override;
  void gotoAndPlay(std::uint32_t frame) override;
  void nextFrame() override;
  void prevFrame() override;
  void play() override { stopped = false; }
  void pause() override { stopped = true; }
  void stop() override { stopped = true; }
  // Note the order: frame, callback, state. Outside the states or their frames it is ignored.
  void addStateFrameAction(std::uint32_t frame, FrameAction callback, std::uint32_t state);
  void addFrameAction(std::uint32_t frame, FrameAction callback) override;
  // Switches state without a blend and shows its current frame; for the current state or an
  // invalid one, only ends a running blend and shows the current frame again.
  void fastChangeStage(std::uint32_t state);
  void removeFromParent(bool dispose = false) override { KP_View::removeFromParent(dispose); }

  std::uint32_t currentState() const override { return static_cast<std::uint32_t>(currentState_); }
  // A valid state other than the current one starts a blend to its frame 1 and un-stops.
  void setCurrentState(std::uint32_t value) override;
  bool isLastFrame() const noexcept { return currentFrame_ == totalFrames_; }
  // The frame the next step shows.
  std::uint32_t currentFrame() const final { return currentFrame_; }
  void setCurrentFrame(std::uint32_t value) final;
  std::uint32_t totalFrames() const final { return totalFrames_; }
  std::uint32_t totalStates() const noexcept { return static_cast<std::uint32_t>(data_->states.size()); }
  bool reverse() const override { return reverse_; }
  void setReverse(bool value) override { reverse_ = value; }
  bool loop() const override { return loop_; }
  void setLoop(bool value) override { loop_ = value; }
  // Stored, never read: always reads 0.
  double fps() const override { return 0; }
  void setFps(double value) override { fps_ = value; }

  // A blend is running, and the steps it has taken.
  bool tweenMode() const noexcept { return tweenMode_; }
  std::uint32_t tweenTimer() const noexcept { return tweenTimer_; }
  bool disposed() const noexcept { return disposed_; }
  bool smoothing() const noexcept { return smoothing_; }
  // Entry j is bone j.
  const std::vector<KP_View*>& bones() const noexcept { return bones_; }
  const std::shared_ptr<const KP_AnimationData>& data() const noexcept { return data_; }
  // The controller the clip registered with, or nullptr.
  KP_ClipController* clipController() const noexcept;

  // KP_ISprite, through the view.
  double width() const override { return KP_View::width(); }
  void setWidth(double value) override { KP_View::setWidth(value); }
  double height() const override { return KP_View::height(); }
  void setHeight(double value) override { KP_View::setHeight(value); }
  double x() const override { return KP_View::x(); }
  void setX(double value) override { KP_View::setX(value); }
  double y() const override { return KP_View::y(); }
  void setY(double value) override { KP_View::setY(value); }
  double scaleX() const override { return KP_View::scaleX(); }
  void setScaleX(double value) override { KP_View::setScaleX(value); }
  double scaleY() const override { return KP_View::scaleY(); }
  void setScaleY(double value) override { KP_View::setScaleY(value); }
  double rotation() const override { return KP_View::rotation(); }
  void setRotation(double value) override { KP_View::setRotation(value); }
  double alpha() const override { return KP_View::alpha(); }
  void setAlpha(double value) override { KP_View::setAlpha(value); }

 protected:
  // Makes, places and inserts at the bottom one bone view, with smoothing on.
  virtual KP_View* createBoneView(std::string_view type, std::string_view name, const KP_BonePose& data);

 private:
  KP_KovraClip(std::shared_ptr<const KP_AnimationData> data, bool smoothing, const rt::ClassInfo& built);
  static std::shared_ptr<const KP_AnimationData> requireAnimation(std::string_view name);

  void init();
  void listenToStage();
  void leaveController() noexcept;
  void releaseBones();
  // Shows the current frame: its action first; the pose only when the clip is then neither
  // stopped nor disposed.
  void redrawFrame();
  // Runs the current frame's action, if any; true when the clip is stopped or disposed after it.
  bool runFrameAction();
  void setBones(const std::vector<KP_BonePose>& poses);
  // The bones' GPU nodes (nullptr for a bone without one), read again from the views only
  // after some view's node changed.
  const std::vector<rt::gpu::Node*>& boneNodes() {
    if (boneNodesAt_ != KP_View::gpuViewChanges()) readBoneNodes();
    return boneNodes_;
  }
  void readBoneNodes();
  void tweenTwoFrames();
  const std::vector<KP_BonePose>& currentPoses() const { return state_->frames[currentFrame_ - 1]; }
  static double tween(double start, double end, double total, double frame) noexcept {
    return start + (end - start) / total * frame;
  }

  static constexpr std::uint64_t kNoBoneNodes = ~std::uint64_t{0};

  // What every step reads comes first, next to `stopped`, so a step touches few cache lines.
  bool disposed_ = false;
  bool tweenMode_ = false;
  bool reverse_ = false;
  // Set by the first frame action: until then a step need not look into the action table.
  bool hasActions_ = false;
  std::int32_t currentState_ = -1;
  std::uint32_t currentFrame_ = 1;
  std::uint32_t totalFrames_ = 0;
  const KP_KovraClipState* state_ = nullptr;
  // The bones' GPU nodes as they were at the view node change count `boneNodesAt_`.
  std::uint64_t boneNodesAt_ = kNoBoneNodes;
  std::vector<rt::gpu::Node*> boneNodes_;
  std::vector<KP_View*> bones_;
  // Indexed by state - 1, then frame - 1.
  std::vector<std::vector<FrameAction>> actions_;
  double fps_ = 0;
  bool loop_ = false;
  std::vector<KP_BonePose> prevFrameArray_;
  std::shared_ptr<const KP_AnimationData> data_;
  std::uint32_t tweenTimer_ = 0;
  bool smoothing_;
  std::shared_ptr<KP_ClipController*> controller_;  // the controller's lifeline
  rt::ListenerHandle addedHandle_;
  rt::ListenerHandle removedHandle_;
};
