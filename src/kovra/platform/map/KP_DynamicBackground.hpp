#pragma once
#include <cstdint>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/utils/global/getClassName.hpp"
#include "kovra/platform/utils/global/getSuperclassName.hpp"

// The base of room and level backgrounds that are whole view classes: a registered direct
// subclass is made by its constructor instead of as a sprite view of an art class.
class KP_DynamicBackground : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.map::KP_DynamicBackground", KP_ViewContainer)
 public:
  // Subclasses pass their own class, as every view does.
  explicit KP_DynamicBackground(const rt::ClassInfo& built = staticClassInfo()) : KP_ViewContainer(built) {}

  // True when the class's direct superclass is KP_DynamicBackground; deeper subclasses do not count.
  static bool isExtends(const rt::ClassInfo& backgroundClass) noexcept {
    return getSuperclassName(backgroundClass) == getClassName<KP_DynamicBackground>();
  }

  // Hook for subclasses that follow the camera.
  virtual void update(std::int32_t x, std::int32_t y) {
    (void)x;
    (void)y;
  }
};
