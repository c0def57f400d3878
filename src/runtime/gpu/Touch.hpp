#pragma once
#include <memory>

#include "runtime/geom/Point.hpp"
#include "runtime/gpu/TouchPhase.hpp"

namespace rt::gpu {

class Node;

// One finger (or the mouse while its button is held), with the node it began on. Positions are
// in stage coordinates.
class Touch {
 public:
  Touch(int id, TouchPhase phase, Point global, std::shared_ptr<Node*> target)
      : id_(id), phase_(phase), global_(global), previous_(global), target_(std::move(target)) {}

  int id() const noexcept { return id_; }
  TouchPhase phase() const noexcept { return phase_; }
  double globalX() const noexcept { return global_.x; }
  double globalY() const noexcept { return global_.y; }
  double previousGlobalX() const noexcept { return previous_.x; }
  double previousGlobalY() const noexcept { return previous_.y; }
  // The node hit when the touch began; kept until the touch ends. nullptr when that node has
  // been destroyed or nothing was hit.
  Node* target() const noexcept { return target_ ? *target_ : nullptr; }

  // The position in `space` (nullptr: stage coordinates).
  Point getLocation(const Node* space) const;
  Point getPreviousLocation(const Node* space) const;
  // True when the target is `node` or lies below it.
  bool isTouching(const Node* node) const noexcept;

 private:
  friend class TouchProcessor;
  int id_;
  TouchPhase phase_;
  Point global_;
  Point previous_;
  std::shared_ptr<Node*> target_;
};

}  // namespace rt::gpu
