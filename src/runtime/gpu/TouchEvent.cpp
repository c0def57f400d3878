/*
 * Linear searches over the event's touches by phase and target subtree, handing out pointers into
 * its own list.
 */
#include "runtime/gpu/TouchEvent.hpp"

namespace rt::gpu {

const Touch* TouchEvent::getTouch(const Node* target, std::optional<TouchPhase> phase, int id) const {
  for (const Touch& t : touches_)
    if ((!phase || t.phase() == *phase) && (id < 0 || t.id() == id) && t.isTouching(target)) return &t;
  return nullptr;
}

// The pointers die with the event, so a listener keeping a touch must copy it.
std::vector<const Touch*> TouchEvent::getTouches(const Node* target, std::optional<TouchPhase> phase) const {
  std::vector<const Touch*> out;
  for (const Touch& t : touches_)
    if ((!phase || t.phase() == *phase) && t.isTouching(target)) out.push_back(&t);
  return out;
}

}  // namespace rt::gpu
