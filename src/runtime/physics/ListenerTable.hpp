#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/physics/CallbackType.hpp"
#include "runtime/physics/Contact.hpp"
#include "runtime/physics/ContactKind.hpp"

namespace rt::physics {

class Body;

// The listeners of a space in the order they were registered. Entries stay put while handlers
// run (`walking`), so a handler may register or remove listeners; removed ones go when the walk
// ends. Bodies keep which of the first 64 entries their callback types could match, stamped
// with `epoch`, which changes with the entries.
class ListenerTable {
 public:
  struct Entry {
    std::uint64_t id;
    ContactEvent event;
    ContactKind kind;
    std::uint32_t first;
    std::uint32_t second;
    ContactHandler handler;
    bool removed = false;
  };
  // Which listeners a pair of bodies could call: as the pair stands (`straight`) or turned
  // round (`crossed`), one bit per entry among the first 64.
  struct Match {
    std::uint64_t straight = 0;
    std::uint64_t crossed = 0;
  };

  std::uint64_t add(ContactEvent event, ContactKind kind, CallbackType first, CallbackType second,
                    ContactHandler handler);
  void remove(std::uint64_t id);
  bool active(std::uint64_t id) const;

  // Holds the entries in place for a step; listeners registered meanwhile wait for the next.
  void beginWalk();
  void endWalk();

  std::size_t preCount() const { return preCount_; }
  std::size_t contactCount() const { return contactCount_; }
  std::uint64_t preBits() const { return preBits_; }
  std::uint64_t contactBits() const { return contactBits_; }
  bool beyondMasks() const { return entries_.size() > 64; }

  Match match(Body& first, Body& second) const;

  // Calls `call(entry, crossed)` for the entries in `bits` and for every entry past the 64th
  // that the pair's types fit, in the order registered, until it returns false. Entries added
  // since the walk began are left out.
  template <class Call>
  void forEach(Body& first, Body& second, const Match& match, std::uint64_t bits, Call call) const;

 private:
  static bool orderFor(const Entry& e, Body*& first, Body*& second);
  void changed();
  void compact();
  void refreshMasks(Body& body) const;

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  int walking_ = 0;
  bool anyRemoved_ = false;
  std::size_t walkCount_ = 0;  // entries registered before the running walk began
  std::size_t preCount_ = 0;
  std::size_t contactCount_ = 0;
  std::uint64_t preBits_ = 0;
  std::uint64_t contactBits_ = 0;
  std::uint64_t epoch_ = nextEpoch();

  static std::uint64_t nextEpoch();
};

template <class Call>
void ListenerTable::forEach(Body& first, Body& second, const Match& match, std::uint64_t bits,
                            Call call) const {
  const std::size_t count = std::min(entries_.size(), walking_ > 0 ? walkCount_ : entries_.size());
  while (bits) {
    const int i = std::countr_zero(bits);
    bits &= bits - 1;
    if (static_cast<std::size_t>(i) >= count) break;
    if (!call(*entries_[static_cast<std::size_t>(i)], ((match.crossed >> i) & 1) != 0)) return;
  }
  for (std::size_t i = 64; i < count; ++i) {
    const Entry& e = *entries_[i];
    Body* a = &first;
    Body* b = &second;
    if (!orderFor(e, a, b)) continue;
    if (!call(e, a != &first)) return;
  }
}

}  // namespace rt::physics
