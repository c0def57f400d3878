#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "runtime/gpu/Node.hpp"

namespace rt::gpu {

// A node with an ordered list of child nodes, bottom first. It links its children without
// owning them (see Node). With touchGroup set, a touch on any descendant reports the
// container itself as its target.
class Container : public Node {
  KOVRA_CLASS("runtime.gpu::Container", Node)
 public:
  Container() = default;
  ~Container() override;

  // Puts `child` on top, taking it out of its old parent first (a child of this container
  // moves to the top).
  Node* addChild(Node* child);
  // Puts `child` at `index` (0 to numChildren()); for a child of this container the index
  // counts without it. A bad index throws before anything changes.
  Node* addChildAt(Node* child, std::size_t index);
  // Takes `child` out; a node that is not a child is left alone.
  void removeChild(Node* child, bool dispose = false);
  Node* removeChildAt(std::size_t index, bool dispose = false);
  // Takes every child out, first to last.
  void removeChildren(bool dispose = false);

  Node* getChildAt(std::size_t index) const;
  Node* getChildByName(std::string_view name) const;
  // -1 for a node that is not a child.
  int getChildIndex(const Node* child) const noexcept;
  void setChildIndex(Node* child, std::size_t index);
  // The given children, in that order, become the first; the others follow in their order.
  // In one pass, where setChildIndex for each would take time squared. A node that is not a
  // child, or one given twice, is an rt::Error and nothing moves.
  void putChildrenFirst(const std::vector<Node*>& order);
  // True for this container and every node below it.
  bool contains(const Node* node) const noexcept;
  std::size_t numChildren() const noexcept { return children_.size(); }
  const std::deque<Node*>& children() const noexcept { return children_; }

  bool touchGroup() const noexcept { return touchGroup_; }
  void setTouchGroup(bool value) noexcept { touchGroup_ = value; }

  // Disposes every child (taking each out), then itself.
  void dispose() override;

  Rectangle bounds(const Node* targetSpace) const override;
  Node* hitTest(Point local) override;
  void draw(Painter& painter, const DrawState& parent) override;

 private:
  friend class Node;
  // Throws for a node that cannot become a child here; gives the root of this container's tree.
  const Node* checkNewChild(const Node* child) const;
  // addChildAt once the child passed checkNewChild.
  Node* placeChild(Node* child, std::size_t index);
  // Makes a node just put in the list a child, telling it when it joined a stage.
  Node* adopt(Node* child, bool onStage);
  // Unlinks without notifications (a node being destroyed).
  void unlink(Node* child) noexcept;
  std::deque<Node*>::iterator position(const Node* child) noexcept;

  // A level clears its layers from either end: both ends come and go in constant time.
  std::deque<Node*> children_;
  bool touchGroup_ = false;
};

inline Matrix Node::transformationMatrixTo(const Node* targetSpace) const {
  // The common case, a child's box in its container's space: no call and no product.
  if (targetSpace && targetSpace == parent_) return transformationMatrix();
  return matrixToOtherSpace(targetSpace);
}

}  // namespace rt::gpu
