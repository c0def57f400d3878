/*
 * Keeps handlers in a list sorted by priority and runs them once per frame, with advance() turning
 * elapsed clock time into ticks. The list sits in a State that the hub owns and handles reference
 * weakly, so a handle may outlive its hub. A tick walks a copy of the list, which lets a handler
 * add or remove handlers, itself included, while the frame runs.
 */
#include "runtime/stage/FrameHub.hpp"

#include <algorithm>
#include <exception>

#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace rt {

struct FrameHandle::State {
  struct Entry {
    std::uint64_t id;
    std::string name;
    int priority;
    std::function<void()> handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries;
  std::vector<std::shared_ptr<Entry>> snapshot;
  std::uint64_t nextId = 1;
  std::uint64_t frames = 0;
  int depth = 0;

  // Sets the flag as well as dropping the entry, because a running tick may still hold the entry
  // in its snapshot.
  void erase(std::uint64_t id) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](auto& e) { return e->id == id; });
    if (it == entries.end()) return;
    (*it)->removed = true;
    entries.erase(it);
  }
};

void FrameHandle::remove() {
  if (auto state = state_.lock()) state->erase(id_);
  state_.reset();
}

bool FrameHandle::active() const {
  auto state = state_.lock();
  return state &&
         std::any_of(state->entries.begin(), state->entries.end(), [this](auto& e) { return e->id == id_; });
}

FrameHub::FrameHub()
    : state_(std::make_shared<FrameHandle::State>()), clock_(std::make_shared<SteadyClock>()) {
  lastMs_ = clock_->nowMs();
}

FrameHub::~FrameHub() = default;

FrameHub& FrameHub::main() {
  static NoDestroy<FrameHub> hub;
  return *hub;
}

FrameHandle FrameHub::add(std::string name, std::function<void()> handler, int priority) {
  auto entry = std::make_shared<FrameHandle::State::Entry>(
      FrameHandle::State::Entry{state_->nextId++, std::move(name), priority, std::move(handler)});
  auto& entries = state_->entries;
  // Stops at the first strictly lower priority, so equals keep their order: adding 10 to 20, 10, 0
  // lands just before the 0.
  auto at =
      std::find_if(entries.begin(), entries.end(), [priority](auto& e) { return e->priority < priority; });
  entries.insert(at, entry);
  return FrameHandle(state_, entry->id);
}

bool FrameHub::hasHandler(std::string_view name) const {
  return std::any_of(state_->entries.begin(), state_->entries.end(),
                     [name](auto& e) { return e->name == name; });
}

std::size_t FrameHub::handlerCount() const { return state_->entries.size(); }

std::uint64_t FrameHub::frameCount() const noexcept { return state_->frames; }

void FrameHub::tick() {
  // This copy keeps the State alive even if a handler destroys the hub.
  std::shared_ptr<FrameHandle::State> state = state_;
  ++state->frames;
  // The outer frame reuses one snapshot buffer; a frame started from inside a handler gets its own.
  std::vector<std::shared_ptr<FrameHandle::State::Entry>> nested;
  auto& snapshot = state->depth == 0 ? state->snapshot : nested;
  snapshot.assign(state->entries.begin(), state->entries.end());
  ++state->depth;
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    auto& entry = *snapshot[i];
    if (entry.removed) continue;
    try {
      entry.handler();
    } catch (const std::exception& e) {
      DebugLog::write("frame handler \"" + entry.name + "\" failed: " + e.what());
    } catch (...) {
      DebugLog::write("frame handler \"" + entry.name + "\" failed");
    }
  }
  --state->depth;
  // Releases removed entries, and whatever their handlers captured, but keeps the buffer's
  // capacity.
  if (state->depth == 0) snapshot.clear();
}

int FrameHub::advance() {
  std::int64_t now = clock_->nowMs();
  accumulatedMs_ += static_cast<double>(now - lastMs_);
  lastMs_ = now;
  int frames = 0;
  // With nothing carried over, 40 ms runs two frames and leaves about 6.7 ms for the next call.
  while (accumulatedMs_ >= kFrameMs && frames < kMaxCatchUpFrames) {
    accumulatedMs_ -= kFrameMs;
    tick();
    ++frames;
  }
  // After a 200 ms stall, five frames use about 83 ms; the remaining 117 is cut to one frame's
  // worth.
  if (frames == kMaxCatchUpFrames) accumulatedMs_ = std::min(accumulatedMs_, kFrameMs);
  return frames;
}

void FrameHub::setClock(std::shared_ptr<Clock> clock) {
  clock_ = clock ? std::move(clock) : std::make_shared<SteadyClock>();
  // Clocks may count from different origins, so a difference taken across the swap would be
  // meaningless.
  lastMs_ = clock_->nowMs();
  accumulatedMs_ = 0;
}

}  // namespace rt
