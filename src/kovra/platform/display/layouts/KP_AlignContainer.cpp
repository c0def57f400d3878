/*
 * Holds its views in an inner container and shifts that container so that the content's bounds
 * meet this container's origin at the chosen edge or centre. Operations reach the inner container
 * through inner(), which throws once dispose() has run. Those that add, remove one or reorder
 * views then call the virtual update(), so a subclass can arrange the views before the alignment
 * is measured. That call comes after the change, because update() measures the content as it is at
 * that moment.
 */
#include "kovra/platform/display/layouts/KP_AlignContainer.hpp"

#include "kovra/platform/constatns/KP_Align.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

// Owns every align container create() made; none is freed while the program runs.
rt::FreeList<KP_AlignContainer>& madeContainers() {
  static rt::NoDestroy<rt::FreeList<KP_AlignContainer>> list;
  return *list;
}

bool keepsZero(std::string_view align) { return align == KP_Align::NONE || align == KP_Align::ZERO; }

}  // namespace

KP_AlignContainer* KP_AlignContainer::create(std::string_view alignH, std::string_view alignV) {
  // Has to stay in scope while make() runs the constructor, since guardFactory() there checks how
  // an object of this exact class is being built.
  FactoryPermission permission;
  return madeContainers().make(alignH, alignV);
}

KP_AlignContainer::KP_AlignContainer(std::string_view alignH, std::string_view alignV,
                                     const rt::ClassInfo& built)
    : KP_ViewContainer(built) {
  guardFactory(built, staticClassInfo());
  container = KP_ViewContainer::create();
  // The qualified call matters: this class's own addView() would put the inner container into
  // itself.
  KP_ViewContainer::addView(container);
  // Comes last because it ends in update(), which needs the inner container. During construction
  // the call reaches this class's update(), not a subclass's, so a layout does no stacking yet.
  setAlign(alignH, alignV);
}

KP_AlignContainer::~KP_AlignContainer() {
  KP_View::removeFromParent(false);
  KP_AlignContainer::dispose();
}

KP_ViewContainer& KP_AlignContainer::inner() const {
  if (!container) throw KP_Error(std::string(className()) + ": the align container was disposed");
  return *container;
}

void KP_AlignContainer::dispose() {
  if (container) {
    // Taken out with the base version, as the override would look for the container among its own
    // children. Clearing the pointer afterwards makes inner() throw from then on and lets a second
    // dispose() skip this block.
    KP_ViewContainer::removeView(container);
    container->dispose();
    container = nullptr;
  }
  KP_ViewContainer::dispose();
}

void KP_AlignContainer::update() {
  KP_ViewContainer& box = inner();
  // The bounds are measured in this container's coordinates, so an earlier shift would be counted
  // in them. With content starting at 20, the first run sets x to -20; without this reset a second
  // run would measure 0 and move the box back to 0.
  if (alignH_ != KP_Align::NONE) box.setX(0);
  if (alignV_ != KP_Align::NONE) box.setY(0);
  const rt::Rectangle bounds = box.getBounds(this);
  // For bounds with x 10 and width 100, "left" gives -10, "right" -110 and "center" -60. The
  // vertical branches work the same way with y and height.
  if (alignH_ == KP_Align::LEFT) {
    box.setX(-bounds.x);
  } else if (alignH_ == KP_Align::RIGHT) {
    box.setX(-(bounds.x + bounds.width));
  } else if (alignH_ == KP_Align::CENTER) {
    box.setX(-(bounds.x + bounds.width / 2));
  } else if (keepsZero(alignH_)) {
    box.setX(0);
  }
  if (alignV_ == KP_Align::TOP) {
    box.setY(-bounds.y);
  } else if (alignV_ == KP_Align::BOTTOM) {
    box.setY(-(bounds.y + bounds.height));
  } else if (alignV_ == KP_Align::CENTER) {
    box.setY(-(bounds.y + bounds.height / 2));
  } else if (keepsZero(alignV_)) {
    box.setY(0);
  }
}

void KP_AlignContainer::setAlign(std::string_view alignH, std::string_view alignV) {
  alignH_ = alignH;
  alignV_ = alignV;
  update();
}

KP_ViewContainer* KP_AlignContainer::createViewContainer(int x, int y) {
  KP_ViewContainer* view = inner().createViewContainer(x, y);
  update();
  return view;
}

KP_SpriteView* KP_AlignContainer::createSpriteView(const rt::ClassInfo& className, bool smoothing, int x,
                                                   int y) {
  KP_SpriteView* view = inner().createSpriteView(className, smoothing, x, y);
  update();
  return view;
}

KP_ClipView* KP_AlignContainer::createClipView(const rt::ClassInfo& className, bool smoothing, int fps, int x,
                                               int y) {
  KP_ClipView* view = inner().createClipView(className, smoothing, fps, x, y);
  update();
  return view;
}

KP_KovraClip* KP_AlignContainer::createKovraClip(std::string_view name, bool smoothing, int x, int y) {
  KP_KovraClip* clip = inner().createKovraClip(name, smoothing, x, y);
  update();
  return clip;
}

KP_View* KP_AlignContainer::addView(KP_View* view) {
  inner().addView(view);
  update();
  return view;
}

KP_View* KP_AlignContainer::addViewAt(KP_View* view, std::uint32_t index) {
  inner().addViewAt(view, index);
  update();
  return view;
}

void KP_AlignContainer::removeView(KP_View* view, bool dispose) {
  inner().removeView(view, dispose);
  update();
}

KP_View* KP_AlignContainer::removeViewAt(std::uint32_t index, bool dispose) {
  KP_View* view = inner().removeViewAt(index, dispose);
  update();
  return view;
}

// The inner container keeps its last offset until the next update().
void KP_AlignContainer::removeAll(bool dispose) { inner().removeAll(dispose); }

// Indices count the inner container's children, so 0 is the first view added here and not the
// inner container itself.
KP_View* KP_AlignContainer::getViewAt(std::uint32_t index) const { return inner().getViewAt(index); }

int KP_AlignContainer::getChildIndex(const KP_View* child) const { return inner().getChildIndex(child); }

void KP_AlignContainer::setChildIndex(KP_View* view, std::uint32_t index) {
  inner().setChildIndex(view, index);
  update();
}

bool KP_AlignContainer::contains(const KP_View* child) const { return inner().contains(child); }

void KP_AlignContainer::setAlignH(std::string_view value) {
  alignH_ = value;
  update();
}

void KP_AlignContainer::setAlignV(std::string_view value) {
  alignV_ = value;
  update();
}

void KP_AlignContainer::setLocked(bool value) { inner().setLocked(value); }

bool KP_AlignContainer::locked() const { return inner().locked(); }

std::uint32_t KP_AlignContainer::numChildren() const { return inner().numChildren(); }

const std::vector<KP_View*>& KP_AlignContainer::children() const { return inner().children(); }
