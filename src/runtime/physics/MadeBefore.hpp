#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace rt::physics::detail {

// The values last worked out for a few keys, for work that depends on nothing but the key's
// bytes: a level makes the same few shapes over and over, each in its own body's coordinates.
// Keys compare byte for byte, so they must have no padding; past `Capacity` keys the oldest
// makes way.
template <class Key, class Value, std::size_t Capacity>
class MadeBefore {
  static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>);

 public:
  MadeBefore() { entries_.reserve(Capacity); }

  const Value* find(const Key& key) const {
    for (const Entry& entry : entries_)
      if (std::memcmp(&entry.key, &key, sizeof(Key)) == 0) return &entry.value;
    return nullptr;
  }

  void keep(const Key& key, const Value& value) {
    if (entries_.size() < Capacity) entries_.emplace_back();
    Entry& entry = entries_[next_++ % Capacity];
    entry.key = key;
    entry.value = value;
  }

 private:
  struct Entry {
    Key key;
    Value value;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
};

}  // namespace rt::physics::detail
