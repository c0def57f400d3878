#pragma once
#include <cstdint>
#include <vector>

#include "kovra/platform/display/layouts/KP_AlignContainer.hpp"

// The common base of the layouts: an align container (aligned "none", "none") that arranges
// its children with a spacing. Its setters rearrange at once.
class KP_ViewLayout : public KP_AlignContainer {
  KOVRA_CLASS("kovra.platform.display.layouts::KP_ViewLayout", KP_AlignContainer)
 public:
  explicit KP_ViewLayout(int spacing, const rt::ClassInfo& built = staticClassInfo());

  // Adds the paddings to the inner container's position, then aligns it (which places it
  // anew, so the paddings show only in a layout's reported size).
  void update() override;
  // The inner container's visible children in list order, last first when `reverse` is set.
  std::vector<KP_View*> getObjects() const;
  // Rearranges after the removal.
  void removeAll(bool dispose = false) override;

  int spacing() const noexcept { return spacing_; }
  void setSpacing(int value);
  std::uint32_t paddingV() const noexcept { return paddingV_; }
  void setPaddingV(std::uint32_t value);
  std::uint32_t paddingH() const noexcept { return paddingH_; }
  void setPaddingH(std::uint32_t value);
  bool reverse() const noexcept { return reverse_; }
  void setReverse(bool value);
  bool alignInvisibleChilds() const noexcept { return alignInvisibleChilds_; }
  void setAlignInvisibleChilds(bool value);

  // Run the horizontal pass of the stacking.
  bool enableAlign = true;
  // Stored only: nothing runs update() when the layout reaches the stage.
  bool updateWhenAdded = false;
  // Place each child by its top edge (true) or by its origin (false).
  bool useBoundsAlign = true;

 protected:
  bool alignInvisibleChilds_ = false;
  bool reverse_ = false;
  std::uint32_t paddingV_ = 0;
  std::uint32_t paddingH_ = 0;
  int spacing_ = 10;
};
