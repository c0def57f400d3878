#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/lang/Event.hpp"

namespace rt {

// Removes the listener it was returned for; harmless when that listener or its dispatcher is
// already gone, and when called twice.
class ListenerHandle {
 public:
  ListenerHandle() = default;
  void remove();
  bool active() const;

 private:
  friend class EventDispatcher;
  struct Registry;
  ListenerHandle(std::weak_ptr<Registry> registry, std::uint64_t id)
      : registry_(std::move(registry)), id_(id) {}
  std::weak_ptr<Registry> registry_;
  std::uint64_t id_ = 0;
};

// Listeners by event type, called synchronously: higher priority first, equal priorities in
// the order they were added. Delivery walks a snapshot, so listeners may add or remove
// listeners (themselves included) and dispatch again; a listener removed during a delivery is
// not called by it, one added during it is not called until the next.
class EventDispatcher : public Object {
  KOVRA_CLASS("flash.events::EventDispatcher", Object)
 public:
  using Listener = std::function<void(Event&)>;

  EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher() override;

  ListenerHandle addEventListener(std::string_view type, Listener listener, int priority = 0);
  void removeEventListener(ListenerHandle& handle) { handle.remove(); }
  bool hasEventListener(std::string_view type) const;
  void removeAllEventListeners();

  // Delivers `event` with this dispatcher as its target; false when a listener stopped it.
  bool dispatchEvent(Event& event);
  bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

 private:
  std::shared_ptr<ListenerHandle::Registry> registry_;
};

}  // namespace rt
