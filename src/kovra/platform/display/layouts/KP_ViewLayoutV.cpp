/*
 * Stacks the inner container's children from top to bottom in one pass, which also finds the
 * widest child, then lines them up horizontally in a second pass. The base update() runs after
 * both, since it aligns the bounds that the stacking produces.
 */
#include "kovra/platform/display/layouts/KP_ViewLayoutV.hpp"

#include <algorithm>
#include <limits>

#include "kovra/platform/constatns/KP_Align.hpp"
#include "runtime/lang/Numbers.hpp"

KP_ViewLayoutV::KP_ViewLayoutV(int spacing, std::string_view alignH, const rt::ClassInfo& built)
    : KP_ViewLayout(spacing, built), objectsAlignH_(alignH) {}

void KP_ViewLayoutV::update() {
  stack();
  KP_ViewLayout::update();
}

void KP_ViewLayoutV::stack() {
  KP_ViewContainer& box = inner();
  std::int32_t cursor = 0;
  std::int32_t widest = 0;
  for (KP_View* child : box.children()) {
    if (!takesPart(*child)) continue;
    if (useBoundsAlign) {
      // At y 0 the bounds give the distance from the child's origin to its top edge. With the
      // cursor at 50 and a top edge at -10, y becomes 60 and the top edge lands on 50.
      child->setY(0);
      child->setY(cursor - child->getBounds(&box).y);
    } else {
      child->setY(cursor);
    }
    cursor = rt::toInt32(cursor + child->height() + spacing_);
    if (child->width() > widest) widest = rt::toInt32(child->width());
  }
  if (enableAlign) lineUp(widest);
}

void KP_ViewLayoutV::lineUp(double widest) {
  KP_ViewContainer& box = inner();
  for (KP_View* child : box.children()) {
    if (!takesPart(*child)) continue;
    if (objectsAlignH_ != KP_Align::NONE) {
      child->setX(0);
      child->setX(-child->getBounds(&box).x);
    }
    // The left edge is at 0 by now, so only the free space is added: for a widest child of 100 and
    // a child of 60, "right" adds 40 and "center" 20.
    if (objectsAlignH_ == KP_Align::RIGHT) {
      child->setX(child->x() + widest - child->width());
    } else if (objectsAlignH_ == KP_Align::CENTER) {
      child->setX(child->x() + (widest - child->width()) / 2);
    } else if (objectsAlignH_ == KP_Align::ZERO) {
      child->setX(0);
    }
    child->setX(rt::toInt32(child->x()));
    child->setY(rt::toInt32(child->y()));
  }
}

void KP_ViewLayoutV::setObjectsAlignH(std::string_view value) {
  objectsAlignH_ = value;
  update();
}

double KP_ViewLayoutV::width() const {
  double widest = std::numeric_limits<double>::denorm_min();
  for (KP_View* child : inner().children()) widest = std::max(widest, child->width());
  return widest + paddingH_;
}

double KP_ViewLayoutV::height() const {
  const std::vector<KP_View*>& children = inner().children();
  // Heights of 20 and 30 with spacing 10 and paddingV 5 give 65; the first child brings no
  // spacing.
  double total = paddingV_;
  for (std::size_t i = 0; i < children.size(); ++i) total += children[i]->height() + (i > 0 ? spacing_ : 0);
  return total;
}
