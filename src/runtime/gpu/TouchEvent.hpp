#pragma once
#include <optional>
#include <vector>

#include "runtime/gpu/Touch.hpp"
#include "runtime/lang/Event.hpp"

namespace rt::gpu {

class Node;

// Sent when a touch changes. It carries every current touch (the one that changed and the
// others as stationary) and bubbles from each touch's target up its chain of parents; a node
// on several chains gets it once. target() and currentTarget() name the node being told;
// origin() the node its chain started from.
class TouchEvent : public Event {
  KOVRA_CLASS("runtime.gpu::TouchEvent", Event)
 public:
  static constexpr const char* TOUCH = "touch";

  explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), touches_(std::move(touches)) {}

  const std::vector<Touch>& touches() const noexcept { return touches_; }
  // The first touch whose target is `target` or below it, in `phase` when given, with `id`
  // when it is 0 or more; nullptr when there is none.
  const Touch* getTouch(const Node* target, std::optional<TouchPhase> phase = std::nullopt,
                        int id = -1) const;
  std::vector<const Touch*> getTouches(const Node* target,
                                       std::optional<TouchPhase> phase = std::nullopt) const;
  bool interactsWith(const Node* target) const { return getTouch(target) != nullptr; }

  Node* origin() const noexcept { return origin_; }

 private:
  friend class TouchProcessor;
  std::vector<Touch> touches_;
  Node* origin_ = nullptr;
};

}  // namespace rt::gpu
