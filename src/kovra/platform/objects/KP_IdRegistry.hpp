#pragma once
#include <cstdint>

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
    Holder*& slot = holders_[id];
    Holder* earlier = slot != holder ? slot : nullptr;
    slot = holder;
    if (id >= lastID_) lastID_ = id + 1;
    return earlier;
  }
  // Drops the id's entry only while it is still this holder's: the id may have passed on since.
  void release(std::uint32_t id, const Holder* holder) {
    auto found = holders_.find(id);
    if (found != holders_.end() && found->second == holder) holders_.erase(found);
  }
  // Drops the id's entry, giving back its holder (nullptr when there was none).
  Holder* remove(std::uint32_t id) {
    auto found = holders_.find(id);
    if (found == holders_.end()) return nullptr;
    Holder* holder = found->second;
    holders_.erase(found);
    return holder;
  }
  void clear() noexcept {
    holders_.clear();
    lastID_ = 1;
  }

  bool contains(std::uint32_t id) const { return holders_.contains(id); }
  Holder* find(std::uint32_t id) const {
    auto found = holders_.find(id);
    return found == holders_.end() ? nullptr : found->second;
  }
  std::uint32_t lastID() const noexcept { return lastID_; }
  const rt::PooledHashMap<std::uint32_t, Holder*>& holders() const noexcept { return holders_; }

 private:
  rt::PooledHashMap<std::uint32_t, Holder*> holders_;
  std::uint32_t lastID_ = 1;
  Zero zero_;
};
