#pragma once
#include <string>
#include <string_view>

#include "kovra/platform/display/layouts/KP_ViewLayout.hpp"

// A vertical stack: its visible children top to bottom in list order, `spacing` pixels apart
// by their bounds, lined up horizontally by `objectsAlignH` ("left", "right" or "center" on
// the widest child, "zero" at x 0, "none" where they are). Positions are whole pixels.
// Every change of children restacks them all.
class KP_ViewLayoutV : public KP_ViewLayout {
  KOVRA_CLASS("kovra.platform.display.layouts::KP_ViewLayoutV", KP_ViewLayout)
 public:
  explicit KP_ViewLayoutV(int spacing = 10, std::string_view alignH = "none",
                          const rt::ClassInfo& built = staticClassInfo());

  // Stacks the children, then the layout's update().
  void update() final;

  const std::string& objectsAlignH() const noexcept { return objectsAlignH_; }
  void setObjectsAlignH(std::string_view value);

  // The widest child of the inner container, visible or not, plus paddingH; an empty layout
  // reports the smallest positive number plus paddingH.
  double width() const override;
  // The children's heights, visible or not, with `spacing` between each two, plus paddingV.
  double height() const override;

 private:
  bool takesPart(const KP_View& child) const { return child.visible() || alignInvisibleChilds_; }
  void stack();
  void lineUp(double widest);

  std::string objectsAlignH_;
};
