/*
 * Registers classes under their short names and looks them up again. The registry is static and
 * outlives each test, so every test registers what it needs first, and the one that replaces an
 * entry puts it back.
 */
#include <gtest/gtest.h>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/utils/KP_Definitions.hpp"

namespace {

class RegistryHero : public rt::Object {
  KOVRA_CLASS("game.objects::RegistryHero", rt::Object)
};
class OtherRegistryHero : public rt::Object {
  KOVRA_CLASS("game.other::RegistryHero", rt::Object)
};

// A lookup that succeeds gives "no error", so a missing exception shows up as a plain text
// difference.
std::string failure(std::string_view name) {
  try {
    KP_Definitions::getDefinition(name);
  } catch (const KP_Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(KP_Definitions, FindsClassesByShortNameOnly) {
  KP_Definitions::registerDefinition<RegistryHero>();
  const KP_Definition found = KP_Definitions::getDefinition("RegistryHero");
  // Compares addresses: the definition refers to the class's own info, not to an equal copy.
  EXPECT_EQ(&found.classInfo(), &RegistryHero::staticClassInfo());
  EXPECT_EQ(found.construct()->classInfo().qualifiedName(), "game.objects::RegistryHero");

  EXPECT_EQ(failure("game.objects::RegistryHero"),
            "Class with name \"game.objects::RegistryHero\" is not registered.");
  EXPECT_EQ(failure(""), "Class with name \"\" is not registered.");
  // Only registered keys: no name that every object answers to.
  EXPECT_EQ(failure("toString"), "Class with name \"toString\" is not registered.");
}

TEST(KP_Definitions, ALaterClassOfTheSameShortNameReplacesTheEarlier) {
  KP_Definitions::registerDefinition<RegistryHero>();
  KP_Definitions::registerDefinition<RegistryHero>();
  KP_Definitions::registerDefinition<OtherRegistryHero>();
  EXPECT_EQ(&KP_Definitions::getDefinition("RegistryHero").classInfo(),
            &OtherRegistryHero::staticClassInfo());
  KP_Definitions::registerDefinition<RegistryHero>();
}

TEST(KP_Definitions, ArtClassesAreFoundButNotConstructed) {
  // Static, so that it is still there if the registry is used after this test. It brings only a
  // name and no way to build an object, hence the throw from construct().
  static const rt::ClassInfo artClass{"RegistryBackground", nullptr};
  KP_Definitions::registerDefinition(artClass);
  const KP_Definition art = KP_Definitions::getDefinition("RegistryBackground");
  EXPECT_FALSE(art.constructible());
  EXPECT_THROW(art.construct(), KP_Error);
}

}  // namespace
