/*
 * Checks that the memory of freed objects is reused, by comparing the addresses of new objects
 * with those of ended ones. A block can be handed out again only after releaseParked, and only to
 * an object of the same size.
 */
#include <gtest/gtest.h>

#include <array>

#include "kovra/platform/objects/ObjectTestSupport.hpp"

namespace {

class Small : public KP_GameObject {
  KOVRA_CLASS("game.objects::Small", KP_GameObject)
 public:
  Small() : KP_GameObject(staticClassInfo()) {}
};

class Big : public KP_GameObject {
  KOVRA_CLASS("game.objects::Big", KP_GameObject)
 public:
  Big() : KP_GameObject(staticClassInfo()) {}
  // Makes this class 512 bytes larger than Small, so the two cannot share blocks.
  std::array<double, 64> payload{};
};

class ObjectMemory : public worldtest::World {};

TEST_F(ObjectMemory, AFreedObjectsMemoryServesTheNextObjectOfItsSizeOnly) {
  Small* small = KP_GameObject::make<Small>();
  Big* big = KP_GameObject::make<Big>();
  const void* smallBlock = small;
  const void* bigBlock = big;
  small->destructor();
  big->destructor();

  // Parked objects are still read by the walk that ended them: their memory is not handed out.
  Small* whileParked = KP_GameObject::make<Small>();
  EXPECT_NE(static_cast<const void*>(whileParked), smallBlock);
  EXPECT_NE(static_cast<const void*>(whileParked), bigBlock);

  KP_WorldStore::releaseParked();
  // The big object is asked for first, while the small block is free too; it must not be given the
  // small one.
  Big* bigAgain = KP_GameObject::make<Big>();
  EXPECT_EQ(static_cast<const void*>(bigAgain), bigBlock);
  bigAgain->payload.fill(1);  // the whole block is the big object's
  Small* smallAgain = KP_GameObject::make<Small>();
  EXPECT_EQ(static_cast<const void*>(smallAgain), smallBlock);
  EXPECT_EQ(bigAgain->payload.back(), 1);
  // A reused block must hold a newly constructed object, with no id or destroyed state left from
  // the last one.
  EXPECT_EQ(smallAgain->id, 0);
  EXPECT_FALSE(smallAgain->destroyed());
}

}  // namespace
