#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "kovra/platform/display/views/KP_ViewColorMatrix.hpp"
#include "kovra/platform/tweener/KP_TweenTarget.hpp"
#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/gpu/Node.hpp"
#include "runtime/lang/EventDispatcher.hpp"
#include "runtime/stage/FrameHub.hpp"

class KP_ViewContainer;

// The base of everything the framework draws. A view wraps one node of the active back end:
// a GPU scene-graph node (gpuView) when gpuMode is true, a display-list object (bmdView)
// otherwise; the other stays empty. Every operation acts on the node of the back end selected
// when it runs. A view is also an event source of its own, apart from its node's events.
//
// Construction: each constructor takes the class being built. A subclass passes its own
// staticClassInfo(), so the guards can tell it from the class it derives from: KP_View itself
// is refused, and a class with a create() factory refuses to be built directly, by its exact
// short name, unless its factory is constructing it. Views own their nodes: the concrete
// classes take them from class-wide free lists and give them back on dispose(), so no node
// is ever freed while the program runs. dispose() is idempotent.
class KP_View : public rt::EventDispatcher, public KP_TweenTarget {
  KOVRA_CLASS("kovra.platform.display.views::KP_View", rt::EventDispatcher)
 public:
  // True selects the GPU scene graph for every view, false the display list. Set once at
  // start-up, before the first view is made.
  static inline bool gpuMode = false;

  explicit KP_View(const rt::ClassInfo& built = staticClassInfo());
  ~KP_View() override;

  rt::gpu::Node* gpuView() const noexcept { return gpuView_; }
  // Counts the changes of any view's GPU node, so that code keeping views' node pointers can
  // tell they are still current without reading every view.
  static std::uint64_t gpuViewChanges() noexcept { return gpuViewChanges_; }
  rt::DisplayObject* bmdView() const noexcept { return bmdView_; }
  // The node, or a KP_Error naming the view when it has none (disposed, or made for the
  // other back end).
  rt::gpu::Node& gpuNode() const;
  rt::DisplayObject& bmdNode() const;
  KP_ViewContainer* parent() const noexcept { return parent_; }
  // Written by the container operations, and by code that puts a view's node into a
  // container's node by hand.
  void setParent(KP_ViewContainer* value) noexcept { parent_ = value; }

  virtual void updatePivotPoint() {}
  virtual void setScale(double scaleX, double scaleY);
  // The node's bounding rectangle in the space of the target's node (nullptr: the root's).
  rt::Rectangle getBounds(const KP_View* targetSpace) const;
  rt::Point globalToLocal(rt::Point point) const;
  rt::Point globalToLocalXY(double x, double y) const;
  // Takes the filter off, takes the node out of its parent node, releases it and forgets it,
  // and clears `parent`. The view stays in its container's child list: removeFromParent(true)
  // does both.
  virtual void dispose();
  // A per-frame handler on the runtime stage (KP_GlobalConstants::STAGE), whatever the back end.
  rt::FrameHandle addEnterFrame(std::function<void()> callback);
  void removeEnterFrame(rt::FrameHandle& handle) { handle.remove(); }
  // A listener for an event type on the node.
  virtual rt::ListenerHandle addEventCallback(std::string_view eventType,
                                              rt::EventDispatcher::Listener callback);
  virtual void removeEventCallback(rt::ListenerHandle& handle) { handle.remove(); }
  virtual bool setPosition(double x, double y);
  // Brightness, contrast and saturation in percent, hue in degrees.
  virtual void setColorMatrixFilter(int brightness = 0, int contrast = 0, int saturation = 0, int hue = 0);
  // Puts the filter of the active back end on the node; std::nullopt takes the node's filter off.
  virtual void setColorMatrixFilter(const std::optional<KP_ViewColorMatrix>& filter);
  // Leaves the parent container (its list and its node), then disposes when asked, with or
  // without a parent.
  virtual void removeFromParent(bool dispose = false);

  // Reading gives the horizontal scale; setting sets both.
  virtual double scale() const;
  virtual void setScale(double value);
  bool visible() const;
  void setVisible(bool value);
  // The node's size in its parent's space; setting rescales the node to it.
  virtual double width() const;
  virtual void setWidth(double value);
  virtual double height() const;
  virtual void setHeight(double value);
  double x() const;
  void setX(double value);
  double y() const;
  void setY(double value);
  double scaleX() const;
  void setScaleX(double value);
  double scaleY() const;
  void setScaleY(double value);
  // Degrees. The display list adds each assignment's shear to its transform.
  double skewX() const;
  void setSkewX(double degrees);
  double skewY() const;
  void setSkewY(double degrees);
  double alpha() const;
  void setAlpha(double value);
  double rotation() const;
  void setRotation(double degrees);
  double rotationInRadians() const;
  void setRotationInRadians(double radians);
  // The parent's child index of this view, 0 without a parent.
  std::uint32_t childIndex() const;
  void setChildIndex(std::uint32_t value);
  bool hasView() const noexcept { return gpuMode ? gpuView_ != nullptr : bmdView_ != nullptr; }
  virtual rt::DisplayStage* bmdStage() const;
  virtual rt::gpu::GpuStage* gpuStage() const;

  // Tweens that hide or remove their source.
  void hideByTween() override { setVisible(false); }
  void removeByTween() override { removeFromParent(); }

  // x, y, scale, scaleX, scaleY, alpha, rotation, skewX, skewY, visible, width, height.
  const rt::PropertyTable* propertyTable() const noexcept override;
  static const rt::PropertyTable& viewProperties();

 protected:
  // Set by a factory for exactly one construction.
  static inline bool allowConstructor = false;
  class FactoryPermission {
   public:
    FactoryPermission() noexcept { allowConstructor = true; }
    ~FactoryPermission() { allowConstructor = false; }
    FactoryPermission(const FactoryPermission&) = delete;
    FactoryPermission& operator=(const FactoryPermission&) = delete;
  };

  // True when the short names match (so a class of the same short name in another package
  // counts as the same class).
  static bool isNotExtended(const rt::ClassInfo& built, const rt::ClassInfo& className) noexcept;
  bool isNotExtended(const rt::ClassInfo& className) const noexcept {
    return isNotExtended(classInfo(), className);
  }
  [[noreturn]] static void constructorError(const rt::ClassInfo& className);
  // The factory guard of a class that has a create() factory.
  static void guardFactory(const rt::ClassInfo& built, const rt::ClassInfo& className);

  void setGpuView(rt::gpu::Node* node) noexcept {
    gpuView_ = node;
    ++gpuViewChanges_;
  }
  void setBmdView(rt::DisplayObject* node) noexcept { bmdView_ = node; }

 private:
  static constexpr double RADIANS_TO_DEGREE_PI = 57.29577951308232;
  static constexpr double DEGREE_TO_RADIANS_PI = 0.017453292519943295;
  static double radiansToDegrees(double value) noexcept { return value * RADIANS_TO_DEGREE_PI; }
  static double degreesToRadians(double value) noexcept { return value * DEGREE_TO_RADIANS_PI; }
  [[noreturn]] void noNode() const;
  void shearDisplayObject(double degrees, bool horizontal);

  static inline std::uint64_t gpuViewChanges_ = 0;
  rt::gpu::Node* gpuView_ = nullptr;
  rt::DisplayObject* bmdView_ = nullptr;
  KP_ViewContainer* parent_ = nullptr;
  std::optional<KP_ViewColorMatrix> colorFilter_;
};
