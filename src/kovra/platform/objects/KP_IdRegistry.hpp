#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/lang/PooledHashMap.hpp"

// The ids of one kind of level item: the holder of each id and `lastID`, the next free id. An id
// handed out moves `lastID` past it, a smaller one never lowers it, so ids given in a level file
// never collide with ids handed out afterwards. For objects 0 asks for the next free id; for
// joints 0 is an id like any other.
template <class Holder>
class KP_IdRegistry {
 public:
  enum class Zero { NextFree, IsAnId };

  explicit KP_IdRegistry(Zero zero) noexcept : zero_(zero) {}

  // The id a holder that asks for `value` gets.
  std::uint32_t idFor(std::int32_t value) const noexcept {
    return value == 0 && zero_ == Zero::NextFree ? lastID_ : static_cast<std::uint32_t>(value);
  }
  // Gives the id `value` stands for to the holder, replacing an earlier holder, which is
  // returned (nullptr when there was none or it was this one). `id` is the id given.
  Holder* claim(std::int32_t value, Holder* holder, std::uint32_t& id) {
    id = idFor(value);
    Holder*& slot = slotOf(id);
    Holder* earlier = slot != holder ? slot : nullptr;
    if (!slot) ++count_;
    slot = holder;
    if (id >= lastID_) lastID_ = id + 1;
    return earlier;
  }
  // Drops the id's entry only while it is still this holder's: the id may have passed on since.
  void release(std::uint32_t id, const Holder* holder) {
    if (find(id) == holder) remove(id);
  }
  // Drops the id's entry, giving back its holder (nullptr when there was none).
  Holder* remove(std::uint32_t id) {
    Holder* holder = nullptr;
    if (id < kTableIds) {
      if (id < table_.size()) holder = std::exchange(table_[id], nullptr);
    } else if (auto found = far_.find(id); found != far_.end()) {
      holder = found->second;
      far_.erase(found);
    }
    if (holder) --count_;
    return holder;
  }
  void clear() noexcept {
    table_.clear();
    far_.clear();
    count_ = 0;
    lastID_ = 1;
  }

  bool contains(std::uint32_t id) const { return find(id) != nullptr; }
  Holder* find(std::uint32_t id) const {
    if (id < kTableIds) return id < table_.size() ? table_[id] : nullptr;
    auto found = far_.find(id);
    return found == far_.end() ? nullptr : found->second;
  }
  std::uint32_t lastID() const noexcept { return lastID_; }
  std::size_t size() const noexcept { return count_; }
  // Calls visit(id, holder) for every entry, in no particular order.
  template <class Visit>
  void forEach(Visit visit) const {
    for (std::size_t id = 0; id < table_.size(); ++id)
      if (table_[id]) visit(static_cast<std::uint32_t>(id), table_[id]);
    for (const auto& [id, holder] : far_) visit(id, holder);
  }

 private:
  // A level's ids are small and mostly dense: they index a table, and only ids beyond it take
  // the hash map.
  static constexpr std::uint32_t kTableIds = 1u << 16;

  Holder*& slotOf(std::uint32_t id) {
    if (id >= kTableIds) return far_[id];
    if (id >= table_.size()) table_.resize(std::size_t(id) + 1, nullptr);
    return table_[id];
  }

  std::vector<Holder*> table_;
  rt::PooledHashMap<std::uint32_t, Holder*> far_;
  std::size_t count_ = 0;
  std::uint32_t lastID_ = 1;
  Zero zero_;
};
