#pragma once
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/ColorMatrixFilter.hpp"
#include "runtime/geom/Matrix.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"
#include "runtime/lang/EventDispatcher.hpp"

namespace rt::gpu {

class Container;
class GpuStage;
class Painter;

// What a node's parents hand down when it is drawn.
struct DrawState {
  Matrix matrix;                              // the node's space to output pixels
  double alpha = 1;                           // product of the ancestors' alphas
  const ColorMatrixFilter* filter = nullptr;  // the ancestors' filters, combined
};

// Base of the GPU scene graph's nodes: a transform (position, pivot, scale, rotation in
// radians, skew in radians), alpha, visibility, touch switch, name and an optional
// colour-matrix filter.
//
// Ownership: whoever makes a node owns it (the framework's views own theirs and pool them). A
// container only links its children: it never deletes one, and its dispose() only releases
// them. Destroying a node takes it out of its parent first; a destroyed container leaves its
// children parentless. Nothing in the scene graph frees a node, so none disappears during a
// walk, a draw or a touch dispatch.
//
// Stage notifications: ADDED_TO_STAGE and REMOVED_FROM_STAGE reach a node and each of its
// descendants (parents first) when its subtree joins or leaves a tree rooted at a GpuStage;
// REMOVED_FROM_STAGE comes while the node is still on the stage.
class Node : public EventDispatcher {
  KOVRA_CLASS("runtime.gpu::Node", EventDispatcher)
 public:
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";

  ~Node() override;

  double x() const noexcept { return x_; }
  void setX(double v) noexcept { x_ = v, matrixDirty_ = true; }
  double y() const noexcept { return y_; }
  void setY(double v) noexcept { y_ = v, matrixDirty_ = true; }
  double pivotX() const noexcept { return pivotX_; }
  void setPivotX(double v) noexcept { pivotX_ = v, matrixDirty_ = true; }
  double pivotY() const noexcept { return pivotY_; }
  void setPivotY(double v) noexcept { pivotY_ = v, matrixDirty_ = true; }
  double scaleX() const noexcept { return scaleX_; }
  void setScaleX(double v) noexcept { scaleX_ = v, matrixDirty_ = true; }
  double scaleY() const noexcept { return scaleY_; }
  void setScaleY(double v) noexcept { scaleY_ = v, matrixDirty_ = true; }
  double rotation() const noexcept { return rotation_; }
  void setRotation(double radians) noexcept { rotation_ = radians, matrixDirty_ = true; }
  double skewX() const noexcept { return skewX_; }
  void setSkewX(double radians) noexcept { skewX_ = radians, matrixDirty_ = true; }
  double skewY() const noexcept { return skewY_; }
  void setSkewY(double radians) noexcept { skewY_ = radians, matrixDirty_ = true; }
  double alpha() const noexcept { return alpha_; }
  void setAlpha(double v) noexcept { alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  bool visible() const noexcept { return visible_; }
  void setVisible(bool v) noexcept { visible_ = v; }
  // An untouchable node and its whole subtree are skipped by touches.
  bool touchable() const noexcept { return touchable_; }
  void setTouchable(bool v) noexcept { touchable_ = v; }
  const std::string& name() const noexcept { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Size of the bounds in the parent's space; setting one rescales the node to it.
  double width() const;
  void setWidth(double value);
  double height() const;
  void setHeight(double value);

  Container* parent() const noexcept { return parent_; }
  const Node* root() const noexcept;
  Node* root() noexcept;
  // The stage at the root of this node's tree, or nullptr.
  GpuStage* stage() const noexcept;

  // This node's space to its parent's.
  const Matrix& transformationMatrix() const noexcept {
    if (matrixDirty_) updateMatrix();
    return matrix_;
  }
  // This node's space to `targetSpace` (nullptr: the root's space). Throws when the target
  // lies in another tree. Inline, in Container.hpp, where the parent's type is complete.
  inline Matrix transformationMatrixTo(const Node* targetSpace) const;
  // The node's bounding rectangle in `targetSpace` (nullptr: the root's space).
  virtual Rectangle bounds(const Node* targetSpace) const = 0;
  Point localToGlobal(Point local) const;
  Point globalToLocal(Point global) const;

  // The node under `local` (a point in this node's space) that takes touches, or nullptr.
  virtual Node* hitTest(Point local) = 0;

  // Takes the node out of its parent, disposing it when asked.
  void removeFromParent(bool dispose = false);
  // Releases what the node holds (filter, listeners, a container's children) and takes it out
  // of its parent. The node stays usable: pooled owners use it again.
  virtual void dispose();

  const std::optional<ColorMatrixFilter>& filter() const noexcept { return filter_; }
  void setFilter(std::optional<ColorMatrixFilter> filter);

  virtual void draw(Painter& painter, const DrawState& parent) = 0;

  // A token that reads nullptr once the node is destroyed (touches keep their targets by it).
  const std::shared_ptr<Node*>& lifeline() const noexcept { return lifeline_; }

 protected:
  Node();
  // The state this node draws with: parent's state times its own transform, alpha and filter.
  // `combined` receives the combined filter when both exist.
  DrawState childState(const DrawState& parent, std::optional<ColorMatrixFilter>& combined) const;
  virtual void onFilterChanged() {}
  // For the stage's constructor. Every child added asks whether it or its new root is a stage:
  // a flag answers without walking the class information.
  void markAsStage() noexcept { isStage_ = true; }

 private:
  friend class Container;

  Container* parent_ = nullptr;
  double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1;
  double rotation_ = 0, skewX_ = 0, skewY_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool touchable_ = true;
  std::string name_;
  std::optional<ColorMatrixFilter> filter_;
  std::shared_ptr<Node*> lifeline_;
  mutable Matrix matrix_;
  mutable bool matrixDirty_ = true;
  bool isStage_ = false;
  void updateMatrix() const noexcept;
  Matrix matrixToOtherSpace(const Node* targetSpace) const;
};

}  // namespace rt::gpu

// Last: it defines the inline members that need the container.
#include "runtime/gpu/Container.hpp"
