#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kovra/platform/display/interfaces/KP_IMovieClip.hpp"
#include "kovra/platform/display/views/KP_View.hpp"

class KP_ViewContainer;

// Steps every clip registered with it once per update(). A controller is registered under a
// container view's node; a clip whose node reaches the stage registers with the nearest
// controller above it and leaves it when it leaves the stage or is disposed. Clips step only
// through a controller, and nothing in the framework makes one or calls update(): the
// application does.
//
// It is a view that never has a node. The registry forgets a node when its container view
// releases it and forgets a controller when it ends; clips hold the controller by its
// lifeline, so a controller may end before its clips.
class KP_ClipController : public KP_View {
  KOVRA_CLASS("kovra.platform.display.views::KP_ClipController", KP_View)
 public:
  // Registers itself under the container's node; `autoPlay` has no effect.
  explicit KP_ClipController(KP_ViewContainer& container, bool autoPlay = false);
  ~KP_ClipController() override;

  // Enters the controller under the container's node of the active back end, replacing an
  // entry for the same node.
  static void registerController(KP_ClipController& controller, const KP_ViewContainer& container);
  static KP_ClipController* getController(const KP_ViewContainer& container);
  // The controller of the nearest node from `node` up its parents that has one, or nullptr.
  static KP_ClipController* getGpuController(const rt::gpu::Node* node);
  static KP_ClipController* getBmdController(const rt::DisplayObject* node);
  // Framework-internal: a container view released its node.
  static void forgetNode(const void* node);

  // A clip already in the set stays once; nullptr is ignored.
  void addClip(KP_IMovieClip* clip);
  void removeClip(KP_IMovieClip* clip);
  void removeAll();
  bool hasClip(const KP_IMovieClip* clip) const { return index_.count(clip) != 0; }
  std::uint32_t numClips() const noexcept { return static_cast<std::uint32_t>(clips_.size()); }
  // Steps every registered clip once, unless stopped. A clip that leaves the set during the
  // pass (disposed, taken off the stage) is not stepped later in it; one that joins is not
  // stepped before the next pass.
  void update();
  virtual void play() { stopped_ = false; }
  virtual void stop() { stopped_ = true; }
  bool stopped() const noexcept { return stopped_; }

  // Reads nullptr once the controller has ended.
  const std::shared_ptr<KP_ClipController*>& lifeline() const noexcept { return lifeline_; }

 private:
  struct Entry {
    KP_IMovieClip* clip;
    std::uint64_t ticket;  // a new one for every registration
  };
  bool stillRegistered(const Entry& entry) const;

  std::vector<Entry> clips_;
  std::unordered_map<const KP_IMovieClip*, std::size_t> index_;
  std::vector<Entry> pass_;  // storage kept between passes
  std::uint64_t nextTicket_ = 1;
  // Counts additions and removals, so a pass that saw none needs not look its entries up.
  std::uint64_t changes_ = 0;
  bool stopped_ = false;
  std::shared_ptr<KP_ClipController*> lifeline_;
};
