/*
 * Exercises a doubly linked list that keeps its links outside the items, in maps from an item
 * pointer to its neighbour. Tests change a list through short operation strings or direct calls,
 * and expectOrder then compares both walking directions, the membership map and the indexes with
 * one expected string. The four items belong to the fixture and outlive each list, which refers to
 * them by pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kovra/platform/data/KP_KovraList.hpp"

namespace {

struct Item {
  char name;
};

using List = KP_KovraList<Item>;

class KovraListTest : public ::testing::Test {
 protected:
  Item a{'a'}, b{'b'}, c{'c'}, d{'d'};
  // Gives nullptr for a letter without an item, which addItem and addItemToEnd answer with
  // KP_Error.
  Item* byName(char n) {
    for (Item* i : {&a, &b, &c, &d})
      if (i->name == n) return i;
    return nullptr;
  }

  // Checks every invariant of the links against `order` (front to back) and returns nothing;
  // failures name the broken one.
  void expectOrder(const List& list, const std::string& order) {
    std::string forward, backward;
    // The size limit ends a walk after nine names, so a cycle in the links shows up as a wrong
    // string instead of a hang; a sound list here has at most four.
    for (Item* i = list.firstItem; i && forward.size() <= 8; i = link(list.next, i)) forward += i->name;
    for (Item* i = list.lastItem; i && backward.size() <= 8; i = link(list.prev, i))
      backward.insert(0, 1, i->name);
    EXPECT_EQ(forward, order) << "walking next";
    EXPECT_EQ(backward, order) << "walking prev";
    EXPECT_EQ(list.length(), order.size());
    if (order.empty()) {
      EXPECT_EQ(list.firstItem, nullptr);
      EXPECT_EQ(list.lastItem, nullptr);
    }
    for (std::size_t pos = 0; pos < order.size(); ++pos) {
      Item* item = byName(order[pos]);
      EXPECT_EQ(list.items.at(item), true);
      // Without indexing even a member reports -1; with it, the index is the position counted from
      // the front.
      EXPECT_EQ(list.getItemIndex(item), list.useIndexing ? int(pos) : -1) << item->name;
    }
    for (Item* i : {&a, &b, &c, &d}) {
      if (order.find(i->name) != std::string::npos) continue;
      EXPECT_EQ(list.items.count(i), 0u) << i->name;
      EXPECT_EQ(list.getItemIndex(i), -1) << i->name << " keeps an index";
    }
  }

  // Uses find because operator[] would insert a missing entry and cannot be called on a const map.
  // No entry means no neighbour on that side.
  static Item* link(const std::unordered_map<Item*, Item*>& links, Item* i) {
    auto found = links.find(i);
    return found == links.end() ? nullptr : found->second;
  }

  // "+x" adds at the front, ">x" at the back, "-x" removes, "pop", "shift", "all" empties.
  void run(List& list, const std::vector<std::string>& ops) {
    for (const std::string& op : ops) {
      if (op == "pop")
        list.popItem();
      else if (op == "shift")
        list.shiftItem();
      else if (op == "all")
        list.removeAll();
      else if (op[0] == '+')
        list.addItem(byName(op[1]));
      else if (op[0] == '>')
        list.addItemToEnd(byName(op[1]));
      else if (op[0] == '-')
        list.removeItem(byName(op[1]));
    }
  }
};

TEST_F(KovraListTest, OrderAndIndexesAfterEachKindOfChange) {
  struct Case {
    std::vector<std::string> ops;
    std::string order;
  };
  // Adding a member again moves it: with c, b, a in the list, +a gives acb and >c gives bac.
  // Removing a non-member or taking from an empty list changes nothing.
  const Case cases[] = {
      {{"+a", "+b", "+c"}, "cba"},
      {{"+a", "+b", "+c", "+a"}, "acb"},
      {{"+a", "+b", "+c", ">c"}, "bac"},
      {{">a", ">b", ">c", "+d"}, "dabc"},
      {{">a", ">b", ">c", "+d", "shift"}, "abc"},
      {{">a", ">b", ">c", "+d", "shift", "-a"}, "bc"},
      {{">a", ">b", ">c", "-b"}, "ac"},
      {{">a", ">b", ">c", "pop"}, "ab"},
      {{">a", ">b", "-c"}, "ab"},
      {{"+a", "-a"}, ""},
      {{"pop", "shift"}, ""},
      {{">a", ">b", "all", ">b"}, "b"},
      {{">a", ">b", "all", "+a", ">c"}, "ac"},
  };
  for (bool indexing : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::PrintToString(c.ops) + (indexing ? " indexed" : ""));
      List list(false, indexing);
      run(list, c.ops);
      expectOrder(list, c.order);
    }
  }
}

TEST_F(KovraListTest, EndsReturnTheirItemAndAnEmptyListReturnsNone) {
  List list(true, true);
  EXPECT_TRUE(list.weakKeys());
  EXPECT_EQ(list.popItem(), nullptr);
  EXPECT_EQ(list.shiftItem(), nullptr);
  list.addItemToEnd(&a);
  list.addItemToEnd(&b);
  list.addItemToEnd(&c);
  EXPECT_EQ(list.popItem(), &c);
  EXPECT_EQ(list.shiftItem(), &a);
  EXPECT_EQ(list.getAsArray(), std::vector<Item*>{&b});
}

TEST_F(KovraListTest, AnItemAddedAgainAfterRemoveAllHasNoNeighbours) {
  List list;
  list.addItem(&a);
  list.addItem(&b);
  // The order is b, a at this point, so a has b as its previous neighbour. That entry must go too,
  // or a would come back linked to an item that is no longer in the list.
  list.removeAll();
  list.addItem(&a);
  EXPECT_EQ(list.next.count(&a), 0u);
  EXPECT_EQ(list.prev.count(&a), 0u);
  EXPECT_EQ(list.firstItem, &a);
  EXPECT_EQ(list.lastItem, &a);
}

TEST_F(KovraListTest, WalkSurvivesRemovalOfAnyMember) {
  List list(false, true);
  for (Item* i : {&a, &b, &c, &d}) list.addItemToEnd(i);
  int visits = 0;
  list.forEachItem([&](Item* item) {
    ++visits;
    list.removeItem(item);
  });
  EXPECT_EQ(visits, 4);
  expectOrder(list, "");

  for (Item* i : {&a, &b, &c, &d}) list.addItemToEnd(i);
  std::string seen;
  // The first item visited removes the three still to come, so the walk must end there and not
  // follow a link it read earlier.
  list.forEachItem([&](Item* item) {
    seen += item->name;
    for (Item* other : list.getAsArray())
      if (other != item) list.removeItem(other);
  });
  EXPECT_EQ(seen.size(), 1u);
  expectOrder(list, seen);

  seen.clear();
  // The list still holds the one survivor, and the callback picks an item other than the one
  // visited, so a real addition takes place in mid-walk.
  list.forEachItem([&](Item* item) {
    seen += item->name;
    list.addItem(item == &a ? &b : &a);
  });
  EXPECT_EQ(seen.size(), 1u) << "an item added during the walk was visited";
}

TEST_F(KovraListTest, ANullItemIsRefused) {
  List list;
  EXPECT_THROW(list.addItem(nullptr), KP_Error);
  EXPECT_THROW(list.addItemToEnd(nullptr), KP_Error);
  list.removeItem(nullptr);
  expectOrder(list, "");
}

}  // namespace
