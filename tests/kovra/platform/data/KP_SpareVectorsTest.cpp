#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kovra/platform/data/KP_SpareVectors.hpp"

namespace {

// Its own element type, so no other user's spares are in the way.
struct Entry {
  int value = 0;
};
using Spares = KP_SpareVectors<std::unique_ptr<Entry>>;

TEST(SpareVectors, AKeptVectorComesBackEmptyToTheNextOwnerOnly) {
  std::vector<std::unique_ptr<Entry>> first;
  first.push_back(std::make_unique<Entry>());
  first.push_back(std::make_unique<Entry>());
  Spares::keep(std::move(first));

  std::vector<std::unique_ptr<Entry>> owned;
  owned.reserve(1);
  const auto* ownStorage = owned.data();
  Spares::reuse(owned);  // it has storage of its own: the spare stays
  EXPECT_EQ(owned.data(), ownStorage);

  std::vector<std::unique_ptr<Entry>> fresh;
  Spares::reuse(fresh);
  EXPECT_TRUE(fresh.empty());
  EXPECT_GE(fresh.capacity(), 2u);

  std::vector<std::unique_ptr<Entry>> next;
  Spares::reuse(next);  // none left
  EXPECT_EQ(next.capacity(), 0u);
}

}  // namespace
