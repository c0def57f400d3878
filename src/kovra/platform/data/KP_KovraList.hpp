#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"

// A doubly linked set of items compared by identity, with an optional index of each item's
// position from the front. The links live in identity tables, so the items carry nothing. The
// list never owns or disposes of an item.
template <class T>
class KP_KovraList {
 public:
  bool useIndexing;
  T* firstItem = nullptr;
  T* lastItem = nullptr;
  // An item without an entry (or with a null one) has no neighbour on that side.
  std::unordered_map<T*, T*> next;
  std::unordered_map<T*, T*> prev;
  // The member set: an item is a member exactly when its entry is true.
  std::unordered_map<T*, bool> items;
  // Position from the front, counting from 0; kept only with indexing.
  std::unordered_map<T*, std::int32_t> indexes;

  // The list holds plain pointers and never keeps an item alive, so `weakKeys` is only recorded.
  explicit KP_KovraList(bool weakKeys = false, bool useIndexing = false)
      : useIndexing(useIndexing), weakKeys_(weakKeys) {}

  bool weakKeys() const noexcept { return weakKeys_; }

  // Inserts at the front; a member is moved there.
  void addItem(T* item) {
    requireItem(item);
    if (isMember(item)) removeItem(item);
    if (firstItem) {
      prev[firstItem] = item;
      next[item] = firstItem;
      if (useIndexing) shiftIndexesFrom(firstItem, +1);
    }
    if (useIndexing) indexes[item] = 0;
    firstItem = item;
    if (!lastItem) lastItem = item;
    items[item] = true;
  }

  // Inserts at the back; a member is moved there.
  void addItemToEnd(T* item) {
    requireItem(item);
    if (isMember(item)) removeItem(item);
    if (useIndexing) indexes[item] = lastItem ? indexOf(lastItem) + 1 : 0;
    if (lastItem) {
      next[lastItem] = item;
      prev[item] = lastItem;
    }
    if (!firstItem) firstItem = item;
    lastItem = item;
    items[item] = true;
  }

  // Removes and returns the back item; nullptr on an empty list.
  T* popItem() {
    T* item = lastItem;
    if (item) removeItem(item);
    return item;
  }

  // Removes and returns the front item; nullptr on an empty list.
  T* shiftItem() {
    T* item = firstItem;
    if (item) removeItem(item);
    return item;
  }

  // Unlinks the item and forgets it, its index included; a non-member changes nothing.
  void removeItem(T* item) {
    if (!isMember(item)) return;
    T* behind = linkOf(next, item);
    T* before = linkOf(prev, item);
    if (useIndexing && behind) shiftIndexesFrom(behind, -1);
    if (item == lastItem) lastItem = before;
    if (item == firstItem) firstItem = behind;
    if (before) next[before] = behind;
    if (behind) prev[behind] = before;
    next.erase(item);
    prev.erase(item);
    items.erase(item);
    indexes.erase(item);
  }

  void removeAll() {
    firstItem = nullptr;
    lastItem = nullptr;
    items.clear();
    prev.clear();
    next.clear();
    indexes.clear();
  }

  // -1 without indexing or for an item that has no index.
  std::int32_t getItemIndex(T* item) const {
    if (!useIndexing) return -1;
    auto found = indexes.find(item);
    return found == indexes.end() ? -1 : found->second;
  }

  // The members in the member set's own order, which is not the list order.
  std::vector<T*> getAsArray() const {
    std::vector<T*> members;
    for (const auto& [item, member] : items)
      if (member) members.push_back(item);
    return members;
  }

  std::uint32_t length() const {
    std::uint32_t count = 0;
    for (const auto& entry : items)
      if (entry.second) ++count;
    return count;
  }

  // Calls `visit` for each member, in no defined order. Any member may be removed, and items
  // added, while the walk runs: it visits the members of its start that are still members.
  template <class Visit>
  void forEachItem(Visit&& visit) {
    for (T* item : getAsArray())
      if (isMember(item)) visit(item);
  }

 private:
  bool isMember(T* item) const {
    auto found = items.find(item);
    return found != items.end() && found->second;
  }

  static T* linkOf(const std::unordered_map<T*, T*>& links, T* item) {
    auto found = links.find(item);
    return found == links.end() ? nullptr : found->second;
  }

  std::int32_t indexOf(T* item) const {
    auto found = indexes.find(item);
    return found == indexes.end() ? 0 : found->second;
  }

  // Adds `change` to the index of `from` and of every item behind it.
  void shiftIndexesFrom(T* from, std::int32_t change) {
    for (T* item = from; item; item = linkOf(next, item)) indexes[item] = indexOf(item) + change;
  }

  static void requireItem(T* item) {
    if (!item) throw KP_Error("KP_KovraList: cannot add a null item");
  }

  bool weakKeys_;
};
