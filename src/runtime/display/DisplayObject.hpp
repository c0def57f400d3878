#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/BitmapFilter.hpp"
#include "runtime/display/RenderContext.hpp"
#include "runtime/geom/Matrix.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"
#include "runtime/lang/EventDispatcher.hpp"

namespace rt {

class DisplayObjectContainer;
class DisplayStage;
class DisplayRenderer;

// A node of the display list: position, scale, rotation in degrees, alpha, visibility, name,
// filters, and bounds in any space.
//
// Ownership: the display list owns nothing. A container's children are non-owning pointers;
// whoever made an object (later the framework's pooled views) keeps it alive while it is in a
// tree and frees it only outside a render or a walk. Destroying an object that is still in a
// container takes it out of that container (without events), and destroying a container
// leaves its children parentless, so a freed object is never reached through the tree.
class DisplayObject : public EventDispatcher {
  KOVRA_CLASS("flash.display::DisplayObject", EventDispatcher)
 public:
  // Sent to an object and to each of its descendants once the object has joined a tree
  // rooted at a DisplayStage, and once it has left it (after the tree has changed).
  static constexpr std::string_view kAddedToStage = "addedToStage";
  static constexpr std::string_view kRemovedFromStage = "removedFromStage";

  DisplayObject() = default;
  ~DisplayObject() override;

  double x() const noexcept { return x_; }
  double y() const noexcept { return y_; }
  void setX(double value) noexcept { x_ = value; }
  void setY(double value) noexcept { y_ = value; }
  double scaleX() const noexcept { return scaleX_; }
  double scaleY() const noexcept { return scaleY_; }
  void setScaleX(double value) noexcept { scaleX_ = value; }
  void setScaleY(double value) noexcept { scaleY_ = value; }
  // Degrees, stored and read unchanged.
  double rotation() const noexcept { return rotation_; }
  void setRotation(double degrees) noexcept { rotation_ = degrees; }
  double alpha() const noexcept { return alpha_; }
  void setAlpha(double value) noexcept { alpha_ = value; }
  bool visible() const noexcept { return visible_; }
  void setVisible(bool value) noexcept { visible_ = value; }
  const std::string& name() const noexcept { return name_; }
  void setName(std::string value) { name_ = std::move(value); }

  // The transform to the parent's space, composed from x, y, scales, rotation and skew.
  // Setting it decomposes it back into those (skew is kept as the difference between the
  // angles of the two axes).
  Matrix transformMatrix() const noexcept;
  void setTransformMatrix(const Matrix& m) noexcept;
  // The transform to the root of this object's tree.
  Matrix concatenatedMatrix() const noexcept;

  // Applied in order when the object is drawn; the object and its children are drawn into a
  // picture of their own first.
  const std::vector<BitmapFilter>& filters() const noexcept { return filters_; }
  void setFilters(std::vector<BitmapFilter> filters) { filters_ = std::move(filters); }

  DisplayObjectContainer* parent() const noexcept { return parent_; }
  // The stage at the root of this object's tree, or nullptr while it is not on one.
  DisplayStage* stage() const noexcept { return stage_; }

  // Bounds of the object and its descendants, strokes included, in `targetSpace`'s
  // coordinates (the object's own space when it is the target). Each piece of content's own
  // bounding box is transformed and the results joined; an object without content gives
  // (0, 0, 0, 0). Invisible descendants count; filters do not.
  Rectangle getBounds(const DisplayObject& targetSpace) const;
  // The same without strokes.
  Rectangle getRect(const DisplayObject& targetSpace) const;

  // Width and height of the bounds in the parent's space. Setting one rescales the object so
  // that its unrotated size matches; an object without content keeps its scale. A text
  // field sets its box instead.
  double width() const;
  double height() const;
  virtual void setWidth(double value);
  virtual void setHeight(double value);

  // Between this object's space and its root's (the stage's) space.
  Point localToGlobal(Point local) const noexcept;
  Point globalToLocal(Point global) const noexcept;
  // The pointer's position on the stage in this object's space; off the stage, the stage's
  // origin in it.
  double mouseX() const noexcept;
  double mouseY() const noexcept;

 protected:
  // The object's own drawing (not its children's), in its own coordinates. The context's
  // Cairo transform is already set; implementations may change the Cairo state only inside
  // cairo_save / cairo_restore.
  virtual void renderContent(RenderContext& context) const;
  // The bounding box of the object's own content in its own coordinates, or nothing.
  virtual std::optional<Rectangle> contentBounds(bool withStrokes) const;
  // Whether the object's own content covers a point of its own space.
  virtual bool hitContent(Point local) const;

 private:
  friend class DisplayObjectContainer;
  friend class DisplayRenderer;
  friend class DisplayStage;

  std::optional<Rectangle> subtreeBounds(const Matrix& toTarget, bool withStrokes) const;
  Rectangle boundsIn(const DisplayObject& targetSpace, bool withStrokes) const;

  double x_ = 0, y_ = 0;
  double scaleX_ = 1, scaleY_ = 1;
  double rotation_ = 0;
  double skewOffset_ = 0;  // radians the y axis turns beyond the rotation
  double alpha_ = 1;
  bool visible_ = true;
  std::string name_;
  std::vector<BitmapFilter> filters_;
  DisplayObjectContainer* parent_ = nullptr;
  DisplayStage* stage_ = nullptr;
};

}  // namespace rt
