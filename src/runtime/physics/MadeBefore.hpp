#pragma once
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt::physics::detail {

// Keys compare byte for byte, so a plain key must have no padding.
template <class T>
requires std::is_trivially_copyable_v<T>
bool sameBytes(const T& kept, const T& probe) { return std::memcmp(&kept, &probe, sizeof(T)) == 0; }
template <class T>
requires std::is_trivially_copyable_v<T>
bool sameBytes(const std::vector<T>& kept, std::span<const T> probe) {
  return kept.size() == probe.size() && std::memcmp(kept.data(), probe.data(), probe.size_bytes()) == 0;
}

// The values last worked out for a few keys, for work that depends on nothing but the key's
// bytes: a level makes the same few shapes over and over, each in its own body's coordinates.
// Past `Capacity` keys the oldest makes way.
template <class Key, class Value, std::size_t Capacity>
class MadeBefore {
 public:
  MadeBefore() { entries_.reserve(Capacity); }

  template <class Probe>
  const Value* find(const Probe& probe) const {
    for (const Entry& entry : entries_)
      if (sameBytes(entry.key, probe)) return &entry.value;
    return nullptr;
  }

  void keep(Key key, Value value) {
    if (entries_.size() < Capacity) entries_.emplace_back();
    Entry& entry = entries_[next_++ % Capacity];
    entry.key = std::move(key);
    entry.value = std::move(value);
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
