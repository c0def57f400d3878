/*
 * Checks the short class names read from class metadata, and the mobile check made on the device's
 * manufacturer text. The small class chain below has a different package at nearly every level, so
 * a package left in a name would show.
 */
#include <gtest/gtest.h>

#include "kovra/platform/utils/global/getClassName.hpp"
#include "kovra/platform/utils/global/getSuperclassName.hpp"
#include "kovra/platform/utils/global/isMobileMode.hpp"
#include "runtime/stage/Device.hpp"

namespace {

class Background : public rt::Object {
  KOVRA_CLASS("kovra.platform.map::Background", rt::Object)
};
class DynamicBackground : public Background {
  KOVRA_CLASS("game.rooms::DynamicBackground", Background)
};
class CaveBackground : public DynamicBackground {
  KOVRA_CLASS("game.rooms.caves::CaveBackground", DynamicBackground)
};
// No package part, so the whole name is already the short one.
class Root : public rt::Object {
  KOVRA_CLASS("Root", rt::Object)
};

TEST(ClassNames, InstanceAndClassGiveTheShortName) {
  CaveBackground cave;
  const rt::Object& asObject = cave;
  // The name comes from the object's own class, not from the type of the reference.
  EXPECT_EQ(getClassName(asObject), "CaveBackground");
  EXPECT_EQ(getClassName<CaveBackground>(), "CaveBackground");
  EXPECT_EQ(getClassName(Root()), "Root");
  EXPECT_EQ(getClassName<Root>(), "Root");
}

TEST(ClassNames, SuperclassIsTheDirectOne) {
  EXPECT_EQ(getSuperclassName<CaveBackground>(), "DynamicBackground");
  EXPECT_EQ(getSuperclassName<DynamicBackground>(), "Background");
  EXPECT_EQ(getSuperclassName(Root::staticClassInfo()), "Object");
  // Nothing stands above rt::Object, which gives an empty name and not an error.
  EXPECT_EQ(getSuperclassName<rt::Object>(), "");
}

TEST(MobileMode, ManufacturerMustContainTheExactWord) {
  const std::string saved = rt::Device::current().manufacturer;
  // The word may stand anywhere but its case must match: "Apple iOS 17" passes, "IOS" does not.
  const std::pair<std::string, bool> cases[] = {
      {"Android Linux", true},
      {"Google Pixel Android", true},
      {"iOS", true},
      {"Apple iOS 17", true},
      {"android", false},
      {"IOS", false},
      {"ios", false},
      {"Desktop", false},
      {"", false},
  };
  for (const auto& [manufacturer, mobile] : cases) {
    rt::Device::current().manufacturer = manufacturer;
    EXPECT_EQ(isMobileMode(), mobile) << manufacturer;
  }
  rt::Device::current().manufacturer = saved;
}

}  // namespace
