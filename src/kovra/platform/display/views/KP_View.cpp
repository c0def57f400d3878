/*
 * Forwards a view's position, size, transform, filters, events and tween properties to the one
 * node it wraps. The node is fetched through gpuNode() or bmdNode(), by the gpuMode of the moment,
 * and these throw when it is gone, so using a disposed view is reported and not ignored. The
 * transform lives in the node, not in the view. Leaving a container goes through its removeView(),
 * which updates both sides, while dispose() clears just the view's side.
 */
#include "kovra/platform/display/views/KP_View.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/stage/Stage.hpp"

namespace {

// Runs `op` on the node of the back end in use, for the members both kinds of node share.
template <class Op>
decltype(auto) onActiveNode(const KP_View& view, Op&& op) {
  // `op` is compiled for both node types, so both need the member it calls, and both calls must
  // return the same type because the return type is deduced from the two statements.
  if (KP_View::gpuMode) return op(view.gpuNode());
  return op(view.bmdNode());
}

}  // namespace

KP_View::KP_View(const rt::ClassInfo& built) {
  if (built.qualifiedName() == staticClassInfo().qualifiedName())
    throw KP_Error("Cannot instantiate abstract class");
}

// KP_SpriteView and KP_ViewContainer dispose in their own destructors, which run first and leave
// the three pointers null. The work here is for a view that still holds a node or a parent at this
// point.
KP_View::~KP_View() {
  if (parent_) parent_->removeView(this);
  if (gpuView_) {
    gpuView_->dispose();
    ++gpuViewChanges_;
  }
  if (bmdView_ && bmdView_->parent()) bmdView_->parent()->removeChild(*bmdView_);
}

bool KP_View::isNotExtended(const rt::ClassInfo& built, const rt::ClassInfo& className) noexcept {
  return built.shortName() == className.shortName();
}

void KP_View::constructorError(const rt::ClassInfo& className) {
  throw KP_Error("Use " + std::string(className.shortName()) + ".create() method to create instance.");
}

// The permission is one flag shared by the view classes. It is dropped, not restored, when a
// FactoryPermission ends, so an inner permission also ends the outer one.
void KP_View::guardFactory(const rt::ClassInfo& built, const rt::ClassInfo& className) {
  if (!allowConstructor && isNotExtended(built, className)) constructorError(className);
}

void KP_View::noNode() const {
  throw KP_Error(std::string(className()) + ": the view has no " + (gpuMode ? "GPU node" : "display object") +
                 " (it was disposed, or made for the other back end)");
}

rt::gpu::Node& KP_View::gpuNode() const {
  if (!gpuView_) noNode();
  return *gpuView_;
}

rt::DisplayObject& KP_View::bmdNode() const {
  if (!bmdView_) noNode();
  return *bmdView_;
}

void KP_View::setScale(double scaleX, double scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

rt::Rectangle KP_View::getBounds(const KP_View* targetSpace) const {
  if (gpuMode) return gpuNode().bounds(targetSpace ? &targetSpace->gpuNode() : nullptr);
  const rt::DisplayObject& node = bmdNode();
  if (targetSpace) return node.getBounds(targetSpace->bmdNode());
  // Without a target the topmost ancestor gives the space. A node with no parent is its own root
  // and is measured in its own space.
  const rt::DisplayObject* root = &node;
  while (root->parent()) root = root->parent();
  return node.getBounds(*root);
}

rt::Point KP_View::globalToLocal(rt::Point point) const {
  return onActiveNode(*this, [point](auto& node) { return node.globalToLocal(point); });
}

rt::Point KP_View::globalToLocalXY(double x, double y) const { return globalToLocal(rt::Point{x, y}); }

void KP_View::dispose() {
  // A node is always released, with or without a parent node.
  if (gpuView_) {
    // The filter comes off first, since the node may later be taken again by another view.
    gpuView_->setFilter(std::nullopt);
    gpuView_->dispose();
    gpuView_ = nullptr;
    ++gpuViewChanges_;
  }
  if (bmdView_) {
    bmdView_->setFilters({});
    if (bmdView_->parent()) bmdView_->parent()->removeChild(*bmdView_);
    // The display object is just detached and forgotten here; the concrete class gives it back
    // through its own typed pointer.
    bmdView_ = nullptr;
  }
  colorFilter_.reset();
  parent_ = nullptr;
}

rt::FrameHandle KP_View::addEnterFrame(std::function<void()> callback) {
  if (!KP_GlobalConstants::STAGE)
    throw KP_Error(std::string(className()) +
                   ".addEnterFrame: no runtime stage is set (KP_GlobalConstants::STAGE)");
  // dispose() does not end this handler; that is done through the returned handle.
  return KP_GlobalConstants::STAGE->frames().add(std::string(className()) + ".enterFrame",
                                                 std::move(callback));
}

// The listener sits on the node, so it does not follow the view to a new node. Moving `callback`
// inside the lambda works because onActiveNode runs it once, for one back end.
rt::ListenerHandle KP_View::addEventCallback(std::string_view eventType,
                                             rt::EventDispatcher::Listener callback) {
  return onActiveNode(*this,
                      [&](auto& node) { return node.addEventListener(eventType, std::move(callback)); });
}

bool KP_View::setPosition(double x, double y) {
  setX(x);
  setY(y);
  return true;
}

void KP_View::setColorMatrixFilter(int brightness, int contrast, int saturation, int hue) {
  setColorMatrixFilter(KP_ViewColorMatrix(brightness, contrast, saturation, hue));
}

void KP_View::setColorMatrixFilter(const std::optional<KP_ViewColorMatrix>& filter) {
  if (gpuMode) {
    rt::gpu::Node& node = gpuNode();
    // A filter built in the other mode has this matrix empty, so it clears the node's filter just
    // as std::nullopt does.
    node.setFilter(filter ? filter->gpuColorMatrix : std::nullopt);
  } else {
    rt::DisplayObject& node = bmdNode();
    std::vector<rt::BitmapFilter> filters;
    if (filter && filter->bmdColorMatrix) filters.emplace_back(*filter->bmdColorMatrix);
    node.setFilters(std::move(filters));
  }
  colorFilter_ = filter;
}

void KP_View::removeFromParent(bool dispose) {
  if (KP_ViewContainer* container = parent_) {
    container->removeView(this);
    parent_ = nullptr;
  }
  // `this->` is needed because the parameter hides the method. The call is virtual and can put a
  // plain view into its pool, so the caller must not go on using the pointer. It comes after
  // leaving the container because dispose() clears the link to it.
  if (dispose) this->dispose();
}

double KP_View::scale() const { return scaleX(); }

void KP_View::setScale(double value) { setScale(value, value); }

// From here to setScaleY() the accessors keep nothing in the view: they read or write the node and
// throw when there is none.
bool KP_View::visible() const {
  return onActiveNode(*this, [](auto& node) { return node.visible(); });
}

void KP_View::setVisible(bool value) {
  onActiveNode(*this, [value](auto& node) { node.setVisible(value); });
}

double KP_View::width() const {
  return onActiveNode(*this, [](auto& node) { return node.width(); });
}

void KP_View::setWidth(double value) {
  onActiveNode(*this, [value](auto& node) { node.setWidth(value); });
}

double KP_View::height() const {
  return onActiveNode(*this, [](auto& node) { return node.height(); });
}

void KP_View::setHeight(double value) {
  onActiveNode(*this, [value](auto& node) { node.setHeight(value); });
}

double KP_View::x() const {
  return onActiveNode(*this, [](auto& node) { return node.x(); });
}

void KP_View::setX(double value) {
  onActiveNode(*this, [value](auto& node) { node.setX(value); });
}

double KP_View::y() const {
  return onActiveNode(*this, [](auto& node) { return node.y(); });
}

void KP_View::setY(double value) {
  onActiveNode(*this, [value](auto& node) { node.setY(value); });
}

double KP_View::scaleX() const {
  return onActiveNode(*this, [](auto& node) { return node.scaleX(); });
}

void KP_View::setScaleX(double value) {
  onActiveNode(*this, [value](auto& node) { node.setScaleX(value); });
}

double KP_View::scaleY() const {
  return onActiveNode(*this, [](auto& node) { return node.scaleY(); });
}

void KP_View::setScaleY(double value) {
  onActiveNode(*this, [value](auto& node) { node.setScaleY(value); });
}

// Puts the angle in radians straight into the matrix: 45 degrees gives 0.785 (its tangent would be
// 1). The shear is combined with the current transform, so on an unrotated, unscaled node
// setSkewX(10) called twice adds 0.1745 twice and skewX() then reads 20. Assigning 0 therefore
// does not undo an earlier skew.
void KP_View::shearDisplayObject(double degrees, bool horizontal) {
  rt::DisplayObject& node = bmdNode();
  rt::Matrix shear;
  (horizontal ? shear.c : shear.b) = degrees * std::numbers::pi / 180;
  shear.concat(node.transformMatrix());  // the shear first, then the transform already there
  node.setTransformMatrix(shear);
}

double KP_View::skewX() const {
  if (gpuMode) return radiansToDegrees(gpuNode().skewX());
  // Reverses the radian conversion of shearDisplayObject(): a c of 0.1745 reads as 10. Rotation
  // and scale also enter c, so the result matches the assigned skew on a node that has neither.
  return bmdNode().transformMatrix().c * 180 / std::numbers::pi;
}

void KP_View::setSkewX(double degrees) {
  if (gpuMode)
    gpuNode().setSkewX(degreesToRadians(degrees));
  else
    shearDisplayObject(degrees, true);
}

double KP_View::skewY() const {
  if (gpuMode) return radiansToDegrees(gpuNode().skewY());
  return bmdNode().transformMatrix().b * 180 / std::numbers::pi;
}

void KP_View::setSkewY(double degrees) {
  if (gpuMode)
    gpuNode().setSkewY(degreesToRadians(degrees));
  else
    shearDisplayObject(degrees, false);
}

double KP_View::alpha() const {
  return onActiveNode(*this, [](auto& node) { return node.alpha(); });
}

void KP_View::setAlpha(double value) {
  onActiveNode(*this, [value](auto& node) { node.setAlpha(value); });
}

// GPU nodes count in radians and display objects in degrees, so the rotation accessors convert for
// one back end: setRotation(90) passes 90 to the display object but 1.5708 to the GPU node.
double KP_View::rotation() const {
  return gpuMode ? radiansToDegrees(gpuNode().rotation()) : bmdNode().rotation();
}

void KP_View::setRotation(double degrees) {
  if (gpuMode)
    gpuNode().setRotation(degreesToRadians(degrees));
  else
    bmdNode().setRotation(degrees);
}

double KP_View::rotationInRadians() const {
  return gpuMode ? gpuNode().rotation() : degreesToRadians(bmdNode().rotation());
}

void KP_View::setRotationInRadians(double radians) {
  if (gpuMode)
    gpuNode().setRotation(radians);
  else
    bmdNode().setRotation(radiansToDegrees(radians));
}

std::uint32_t KP_View::childIndex() const {
  return parent_ ? static_cast<std::uint32_t>(parent_->getChildIndex(this)) : 0;
}

void KP_View::setChildIndex(std::uint32_t value) {
  if (parent_) parent_->setChildIndex(this, value);
}

// Asks for the display object whatever gpuMode says, so a view made for the GPU throws here;
// gpuStage() is the mirror case.
rt::DisplayStage* KP_View::bmdStage() const { return bmdNode().stage(); }

rt::gpu::GpuStage* KP_View::gpuStage() const { return gpuNode().stage(); }

const rt::PropertyTable& KP_View::viewProperties() {
  using rt::property;
  using rt::PropertyKind;
  // Built once, on the first call. The setters go through the view's methods, so overrides of
  // scale, width and height take effect. Values arrive as doubles, and `visible` takes whatever is
  // not 0 as true, so a tween at 0.3 already shows the view.
  static const rt::PropertyTable table(
      nullptr, {
                   property<KP_View>(
                       "x", PropertyKind::Number, [](const KP_View& v) { return v.x(); },
                       [](KP_View& v, double a) { v.setX(a); }),
                   property<KP_View>(
                       "y", PropertyKind::Number, [](const KP_View& v) { return v.y(); },
                       [](KP_View& v, double a) { v.setY(a); }),
                   property<KP_View>(
                       "scale", PropertyKind::Number, [](const KP_View& v) { return v.scale(); },
                       [](KP_View& v, double a) { v.setScale(a); }),
                   property<KP_View>(
                       "scaleX", PropertyKind::Number, [](const KP_View& v) { return v.scaleX(); },
                       [](KP_View& v, double a) { v.setScaleX(a); }),
                   property<KP_View>(
                       "scaleY", PropertyKind::Number, [](const KP_View& v) { return v.scaleY(); },
                       [](KP_View& v, double a) { v.setScaleY(a); }),
                   property<KP_View>(
                       "alpha", PropertyKind::Number, [](const KP_View& v) { return v.alpha(); },
                       [](KP_View& v, double a) { v.setAlpha(a); }),
                   property<KP_View>(
                       "rotation", PropertyKind::Number, [](const KP_View& v) { return v.rotation(); },
                       [](KP_View& v, double a) { v.setRotation(a); }),
                   property<KP_View>(
                       "skewX", PropertyKind::Number, [](const KP_View& v) { return v.skewX(); },
                       [](KP_View& v, double a) { v.setSkewX(a); }),
                   property<KP_View>(
                       "skewY", PropertyKind::Number, [](const KP_View& v) { return v.skewY(); },
                       [](KP_View& v, double a) { v.setSkewY(a); }),
                   property<KP_View>(
                       "visible", PropertyKind::Boolean, [](const KP_View& v) { return v.visible(); },
                       [](KP_View& v, double a) { v.setVisible(a != 0); }),
                   property<KP_View>(
                       "width", PropertyKind::Number, [](const KP_View& v) { return v.width(); },
                       [](KP_View& v, double a) { v.setWidth(a); }),
                   property<KP_View>(
                       "height", PropertyKind::Number, [](const KP_View& v) { return v.height(); },
                       [](KP_View& v, double a) { v.setHeight(a); }),
               });
  return table;
}

const rt::PropertyTable* KP_View::propertyTable() const noexcept { return &viewProperties(); }
