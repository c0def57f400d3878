#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/CallbackType.hpp"
#include "runtime/physics/InlineList.hpp"

namespace rt::physics::detail {
namespace {

using List = InlineList<std::shared_ptr<int>, 2>;

std::vector<int> valuesOf(const List& list) {
  std::vector<int> values;
  for (const auto& p : list.view()) values.push_back(*p);
  return values;
}

// Elements keep their order and owners across the move to the heap and back, and an erased one
// is let go at once, in place or on the heap.
TEST(InlineListTest, KeepsOrderAndLetsErasedElementsGo) {
  List list;
  std::vector<std::weak_ptr<int>> watched;
  for (int i = 0; i < 5; ++i) {
    auto p = std::make_shared<int>(i);
    watched.push_back(p);
    list.push_back(std::move(p));
    ASSERT_EQ(list.size(), static_cast<std::size_t>(i + 1));
  }
  EXPECT_EQ(valuesOf(list), (std::vector<int>{0, 1, 2, 3, 4}));

  list.erase(list.begin() + 1);
  list.erase(list.end() - 1);
  EXPECT_EQ(valuesOf(list), (std::vector<int>{0, 2, 3}));
  EXPECT_TRUE(watched[1].expired());
  EXPECT_TRUE(watched[4].expired());

  while (!list.empty()) list.erase(list.begin());
  for (const auto& w : watched) EXPECT_TRUE(w.expired());

  auto kept = std::make_shared<int>(7);
  list.push_back(kept);
  list.push_back(std::make_shared<int>(8));
  EXPECT_EQ(valuesOf(list), (std::vector<int>{7, 8}));
  list.erase(list.begin() + 1);
  list.erase(list.begin());
  EXPECT_EQ(kept.use_count(), 1);
  EXPECT_TRUE(list.view().empty());
}

// Each made callback type is a new tag: the slots a body keeps free must not take any.
TEST(InlineListTest, ABodysEmptySlotsTakeNoCallbackTypes) {
  const CallbackType before;
  {
    Body body;
    body.addCallbackType(before);
    body.removeCallbackType(before);
    EXPECT_TRUE(body.callbackTypes().empty());
  }
  const CallbackType after;
  EXPECT_EQ(after.id(), before.id() + 1);
}

}  // namespace
}  // namespace rt::physics::detail
