/*
 * Holds the settings the layouts share and runs the virtual update() after each change, so a
 * subclass restacks with the new value at once. The value is stored before update() runs, so it is
 * kept even when update() throws on a disposed layout.
 */
#include "kovra/platform/display/layouts/KP_ViewLayout.hpp"

#include <algorithm>

KP_ViewLayout::KP_ViewLayout(int spacing, const rt::ClassInfo& built)
    : KP_AlignContainer("none", "none", built), spacing_(spacing) {}

void KP_ViewLayout::update() {
  KP_ViewContainer& box = inner();
  box.setX(box.x() + paddingH_);
  box.setY(box.y() + paddingV_);
  KP_AlignContainer::update();
}

std::vector<KP_View*> KP_ViewLayout::getObjects() const {
  std::vector<KP_View*> objects;
  for (KP_View* child : inner().children())
    if (child->visible()) objects.push_back(child);
  // Only the returned copy is reversed; the child order of the inner container stays as it was.
  if (reverse_) std::reverse(objects.begin(), objects.end());
  return objects;
}

void KP_ViewLayout::removeAll(bool dispose) {
  KP_AlignContainer::removeAll(dispose);
  update();
}

void KP_ViewLayout::setSpacing(int value) {
  spacing_ = value;
  update();
}

void KP_ViewLayout::setPaddingV(std::uint32_t value) {
  paddingV_ = value;
  update();
}

void KP_ViewLayout::setPaddingH(std::uint32_t value) {
  paddingH_ = value;
  update();
}

void KP_ViewLayout::setReverse(bool value) {
  reverse_ = value;
  update();
}

void KP_ViewLayout::setAlignInvisibleChilds(bool value) {
  alignInvisibleChilds_ = value;
  update();
}
