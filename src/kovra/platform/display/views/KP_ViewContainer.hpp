#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "kovra/platform/display/objects/KP_BmdContainer.hpp"
#include "kovra/platform/display/objects/KP_GpuContainer.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "runtime/lang/FreeList.hpp"

class KP_SpriteView;
class KP_ClipView;
class KP_KovraClip;

// A view that holds other views: one container node of the active back end and, beside it,
// its own ordered list of child views (bottom first) that mirrors the order of their nodes.
// Nodes that code puts into gpuContainer or bmdContainer directly are not in the list, so
// list indices (getViewAt, numChildren) and node indices (getChildIndex) may then differ.
// The container owns its node and releases its children's nodes on dispose(); it does not
// own the child views.
//
// Plain containers come from create() and return to a class-wide free list on dispose();
// subclasses construct directly (passing their own class, see KP_View) and are never pooled.
class KP_ViewContainer : public KP_View, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.display.views::KP_ViewContainer", KP_View)
 public:
  static constexpr const char* INVALID_CHILD_INDEX = "Invalid child index";

  // A pooled or new plain container with a new node and an empty list.
  static KP_ViewContainer* create();

  explicit KP_ViewContainer(const rt::ClassInfo& built = staticClassInfo());
  ~KP_ViewContainer() override;

  KP_GpuContainer* gpuContainer() const noexcept { return gpuContainer_; }
  KP_BmdContainer* bmdContainer() const noexcept { return bmdContainer_; }

  // Releases every child node (listed or put in directly), then the own node; the child views
  // are not disposed and lose their parent. A plain container returns to the free list.
  void dispose() override;

  // The factories make the child, place it at whole-pixel (x, y), x first, and add it on top.
  virtual KP_ViewContainer* createViewContainer(int x = 0, int y = 0);
  virtual KP_SpriteView* createSpriteView(const rt::ClassInfo& className, bool smoothing = false, int x = 0,
                                          int y = 0);
  virtual KP_ClipView* createClipView(const rt::ClassInfo& className, bool smoothing = false, int fps = 60,
                                      int x = 0, int y = 0);
  // A bone-animated clip of the named animation.
  virtual KP_KovraClip* createKovraClip(std::string_view name, bool smoothing = true, int x = 0, int y = 0);

  // Puts the view on top, taking it out of its old parent first (a child of this container
  // moves to the top). Returns it.
  virtual KP_View* addView(KP_View* view);
  // Puts the view at a child index of the node (0 is the bottom). An index beyond the node's
  // child count (counted without the view) is an "Invalid child index" KP_Error that changes
  // nothing.
  virtual KP_View* addViewAt(KP_View* view, std::uint32_t index);
  // Takes the view's node out of this container's node, clears its parent when it is this
  // container, takes it out of the list when it is there, and disposes it when asked.
  virtual void removeView(KP_View* view, bool dispose = false);
  // The listed child at the index, taken out; an index at or beyond numChildren is an
  // "Invalid child index" KP_Error.
  virtual KP_View* removeViewAt(std::uint32_t index, bool dispose = false);
  // Takes every listed child out, first to last.
  virtual void removeAll(bool dispose = false);
  virtual KP_View* getViewAt(std::uint32_t index) const;
  // The index of the child's node among the node's children (-1 on the GPU for a stranger;
  // the display list refuses one).
  virtual int getChildIndex(const KP_View* child) const;
  // Moves the child's node to the index (the back end refuses a stranger or a bad index),
  // and the view to the same place in the list when it is listed.
  virtual void setChildIndex(KP_View* view, std::uint32_t index);
  // True when the view's parent is this container.
  virtual bool contains(const KP_View* child) const;
  virtual void stopAllMovieClips() {}
  // True: the container and everything in it take no touch or mouse input.
  virtual void setLocked(bool value);
  virtual bool locked() const { return locked_; }
  virtual std::uint32_t numChildren() const { return static_cast<std::uint32_t>(children_.size()); }
  // The list itself, for reading.
  virtual const std::vector<KP_View*>& children() const { return children_; }

 protected:
  static rt::FreeList<KP_ViewContainer>& containerPool();
  // Framework-internal: the child list.
  std::vector<KP_View*>& childList() noexcept { return children_; }

 private:
  void takeNode();
  // Everything dispose() does but returning to the free list.
  void disposeContainer();
  KP_GpuContainer& gpuBox() const;
  KP_BmdContainer& bmdBox() const;
  void checkCanHold(const KP_View& view) const;
  template <class View>
  View& requireView(View* view, const char* operation) const;
  // The view's node is a child of this container's node.
  bool holdsNodeOf(const KP_View& view) const;
  void attachNode(KP_View& view, std::uint32_t index);
  void attachOnTop(KP_View& view);
  void detachNode(KP_View& view);

  KP_GpuContainer* gpuContainer_ = nullptr;
  KP_BmdContainer* bmdContainer_ = nullptr;
  bool locked_ = false;
  std::vector<KP_View*> children_;
};
