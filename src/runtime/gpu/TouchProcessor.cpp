/*
 * Keeps the list of live touches and reports each change to the nodes under them. began, moved and
 * ended first set the other touches to stationary, then update their own and call dispatch.
 * dispatch walks from each target up through its parents, working from lifelines so that listeners
 * may destroy nodes on the way.
 */
#include "runtime/gpu/TouchProcessor.hpp"

#include <algorithm>
#include <memory>

#include "runtime/gpu/GpuStage.hpp"
#include "runtime/gpu/TouchEvent.hpp"

namespace rt::gpu {

Touch* TouchProcessor::find(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id() == id; });
  return it == touches_.end() ? nullptr : &*it;
}

void TouchProcessor::markOthersStationary(int changedId) {
  for (Touch& t : touches_)
    if (t.id_ != changedId) {
      t.phase_ = TouchPhase::Stationary;
      // Makes a resting touch report no movement instead of repeating its last step.
      t.previous_ = t.global_;
    }
}

void TouchProcessor::began(int id, Point global) {
  if (find(id)) return;
  Node* hit = stage_.hitTest(stage_.globalToLocal(global));
  markOthersStationary(id);
  touches_.emplace_back(id, TouchPhase::Began, global, hit ? hit->lifeline() : nullptr);
  dispatch();
}

void TouchProcessor::moved(int id, Point global) {
  Touch* touch = find(id);
  if (!touch || touch->global_ == global) return;
  markOthersStationary(id);
  touch = find(id);
  // Saved before global_ is overwritten: a touch going from (10, 10) to (14, 10) reports (10, 10)
  // as its previous position.
  touch->previous_ = touch->global_;
  touch->global_ = global;
  touch->phase_ = TouchPhase::Moved;
  dispatch();
}

void TouchProcessor::ended(int id, Point global) {
  Touch* touch = find(id);
  if (!touch) return;
  markOthersStationary(id);
  touch->previous_ = touch->global_;
  touch->global_ = global;
  touch->phase_ = TouchPhase::Ended;
  dispatch();
  // Dropped only after dispatch, so listeners still see the touch in its Ended phase.
  dropEnded();
}

void TouchProcessor::cancelAll() {
  // The ids are copied first because ended erases from touches_, which would invalidate a loop
  // over it.
  std::vector<int> ids;
  for (const Touch& t : touches_) ids.push_back(t.id());
  for (int id : ids)
    if (Touch* t = find(id)) ended(id, t->global_);
}

void TouchProcessor::dispatch() {
  TouchEvent event(touches_);
  // Shared by all chains: with two fingers on sibling nodes, their common parent is told during
  // the first chain and skipped in the second.
  std::vector<const Node*> told;
  // Targets first listed, then told: a listener may move or destroy nodes.
  std::vector<std::shared_ptr<Node*>> targets;
  for (const Touch& t : touches_)
    if (t.target_ && *t.target_) targets.push_back(t.target_);
  for (auto& target : targets) {
    Node* origin = *target;
    if (!origin) continue;
    std::vector<std::shared_ptr<Node*>> chain;
    // The whole path is fixed before the first listener runs, so moving a node does not change who
    // is told.
    for (Node* n = origin; n; n = n->parent()) chain.push_back(n->lifeline());
    event.origin_ = origin;
    for (auto& link : chain) {
      Node* node = *link;
      if (!node || std::find(told.begin(), told.end(), node) != told.end()) continue;
      told.push_back(node);
      // A false result ends this chain only; nodes further up can still be reached from another
      // touch's target.
      if (!node->dispatchEvent(event)) break;
    }
  }
}

void TouchProcessor::dropEnded() {
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase() == TouchPhase::Ended; }),
                 touches_.end());
}

}  // namespace rt::gpu
