/*
 * Calls onEnterFrame() on a set of movie clips in each update() and keeps a shared registry from
 * display nodes to controllers. Looking up a controller climbs from a node through its parents to
 * the nearest registered one. Clips sit in a vector with a map of their positions, and a pass runs
 * over a copy, so a clip's action may add or remove clips or even destroy the controller.
 */
#include "kovra/platform/display/views/KP_ClipController.hpp"

#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

using Registry = std::unordered_map<const void*, KP_ClipController*>;

Registry& registry() {
  static rt::NoDestroy<Registry> r;
  return *r;
}

KP_ClipController* lookup(const void* node) {
  auto it = registry().find(node);
  return it == registry().end() ? nullptr : it->second;
}

}  // namespace

KP_ClipController::KP_ClipController(KP_ViewContainer& container, bool)
    : KP_View(staticClassInfo()), lifeline_(std::make_shared<KP_ClipController*>(this)) {
  registerController(*this, container);
}

KP_ClipController::~KP_ClipController() {
  *lifeline_ = nullptr;
  // One controller may be registered for several nodes, so the whole map is searched.
  for (auto it = registry().begin(); it != registry().end();)
    it = it->second == this ? registry().erase(it) : std::next(it);
}

void KP_ClipController::registerController(KP_ClipController& controller, const KP_ViewContainer& container) {
  const void* node = gpuMode ? static_cast<const void*>(container.gpuContainer())
                             : static_cast<const void*>(container.bmdContainer());
  if (!node) {  // the container's no-node error
    if (gpuMode)
      container.gpuNode();
    else
      container.bmdNode();
  }
  // A later controller for the same node replaces the earlier one.
  registry()[node] = &controller;
}

KP_ClipController* KP_ClipController::getController(const KP_ViewContainer& container) {
  return gpuMode ? getGpuController(container.gpuContainer()) : getBmdController(container.bmdContainer());
}

KP_ClipController* KP_ClipController::getGpuController(const rt::gpu::Node* node) {
  for (; node; node = node->parent())
    if (KP_ClipController* controller = lookup(node)) return controller;
  return nullptr;
}

KP_ClipController* KP_ClipController::getBmdController(const rt::DisplayObject* node) {
  for (; node; node = node->parent())
    if (KP_ClipController* controller = lookup(node)) return controller;
  return nullptr;
}

// Keys are bare addresses, so an entry left behind could be found by a new node at the same
// address.
void KP_ClipController::forgetNode(const void* node) { registry().erase(node); }

void KP_ClipController::addClip(KP_IMovieClip* clip) {
  if (!clip || index_.count(clip)) return;
  index_.emplace(clip, clips_.size());
  clips_.push_back({clip, nextTicket_++});
  ++changes_;
}

void KP_ClipController::removeClip(KP_IMovieClip* clip) {
  auto it = index_.find(clip);
  if (it == index_.end()) return;
  const std::size_t at = it->second;
  index_.erase(it);
  ++changes_;
  // The last clip fills the gap, which changes the order: removing a from [a, b, c] gives [c, b],
  // with c now indexed at 0.
  if (at + 1 != clips_.size()) {
    clips_[at] = clips_.back();
    index_[clips_[at].clip] = at;
  }
  clips_.pop_back();
}

void KP_ClipController::removeAll() {
  clips_.clear();
  index_.clear();
  ++changes_;
}

bool KP_ClipController::stillRegistered(const Entry& entry) const {
  auto it = index_.find(entry.clip);
  // A clip removed and added again has a new ticket, so its old entry no longer counts.
  return it != index_.end() && clips_[it->second].ticket == entry.ticket;
}

void KP_ClipController::update() {
  if (stopped_) return;
  std::vector<Entry> pass;
  pass.swap(pass_);  // the last pass's storage, so a pass allocates nothing
  pass.assign(clips_.begin(), clips_.end());
  // An action may end this controller: its lifeline tells.
  const std::shared_ptr<KP_ClipController*> alive = lifeline_;
  const std::uint64_t changesBefore = changes_;
  for (const Entry& entry : pass) {
    // Checked before changes_ is read, since no member may be touched once the controller is gone.
    if (!*alive) return;
    // The lookup is skipped until something changes; clips added during the pass wait for the next
    // one.
    if (changes_ != changesBefore && !stillRegistered(entry)) continue;
    entry.clip->onEnterFrame();
  }
  if (!*alive) return;
  pass.clear();
  pass_.swap(pass);
}
