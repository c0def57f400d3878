/*
 * Checks that the id registry behaves the same for small and very large ids: claiming, finding,
 * replacing, releasing and clearing. claim writes the id it gave through its last argument and
 * returns the holder it displaced, or null when the id was free.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "kovra/platform/objects/KP_IdRegistry.hpp"

namespace {

struct Item {};
using Registry = KP_IdRegistry<Item>;

// Ids on both sides of the registry's id table, and one only a negative value reaches.
const std::int32_t kIds[] = {3, 65535, 65536, 1 << 20, -2};

TEST(IdRegistry, IdsNearAndFarAreClaimedFoundReplacedAndDroppedAlike) {
  Registry registry(Registry::Zero::NextFree);
  Item items[5], later;
  for (int i = 0; i < 5; ++i) {
    std::uint32_t id = 0;
    EXPECT_EQ(registry.claim(kIds[i], &items[i], id), nullptr);
    // A negative id is registered under its unsigned value, so -2 becomes 4294967294.
    EXPECT_EQ(id, static_cast<std::uint32_t>(kIds[i]));
    EXPECT_EQ(registry.find(id), &items[i]);
  }
  EXPECT_EQ(registry.size(), 5u);

  std::map<std::uint32_t, const Item*> visited;
  registry.forEach([&](std::uint32_t id, const Item* item) { visited[id] = item; });
  EXPECT_EQ(visited.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(visited[static_cast<std::uint32_t>(kIds[i])], &items[i]);

  for (int i = 0; i < 5; ++i) {
    const auto id = static_cast<std::uint32_t>(kIds[i]);
    std::uint32_t given = 0;
    EXPECT_EQ(registry.claim(kIds[i], &later, given), &items[i]);
    // release names the holder as well as the id and does nothing when they no longer match,
    // whereas remove drops the entry whoever holds it.
    registry.release(id, &items[i]);  // the id passed on: the new holder keeps it
    EXPECT_EQ(registry.find(id), &later);
    EXPECT_EQ(registry.remove(id), &later);
    EXPECT_FALSE(registry.contains(id));
    EXPECT_EQ(registry.remove(id), nullptr);
  }
  EXPECT_EQ(registry.size(), 0u);
}

TEST(IdRegistry, ClearingEmptiesBothPartsAndStartsTheIdsAgain) {
  Registry registry(Registry::Zero::NextFree);
  Item near, far, next;
  std::uint32_t id = 0;
  registry.claim(10, &near, id);
  registry.claim(100000, &far, id);
  registry.clear();
  EXPECT_FALSE(registry.contains(10));
  EXPECT_FALSE(registry.contains(100000));
  EXPECT_EQ(registry.size(), 0u);
  // Zero takes the next free id, which is 1 again and not 100001.
  registry.claim(0, &next, id);
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(registry.find(10), nullptr);
}

}  // namespace
