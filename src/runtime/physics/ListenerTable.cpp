/*
 * Holds the listeners of contacts and finds quickly which of them care about a pair of bodies. The
 * first 64 entries each own a bit by position, and bodies cache masks of the entries whose types
 * they carry. A change to the entries draws a new epoch, which makes those masks stale. Removal
 * during a walk only marks an entry; it is erased once no walk is running.
 */
#include "runtime/physics/ListenerTable.hpp"

#include <algorithm>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/Listener.hpp"

namespace rt::physics {
namespace {

bool carries(const Body& body, std::uint32_t type) {
  const auto& types = body.callbackTypes();
  return std::any_of(types.begin(), types.end(), [&](const CallbackType& t) { return t.id() == type; });
}

}  // namespace

void Listener::remove() {
  if (const auto table = table_.lock()) table->remove(id_);
}

bool Listener::active() const {
  const auto table = table_.lock();
  return table && table->active(id_);
}

// The counter is shared by all tables, so a body that moves between tables cannot find its old
// masks' epoch in the new one.
std::uint64_t ListenerTable::nextEpoch() {
  static std::uint64_t counter = 0;
  return ++counter;
}

std::uint64_t ListenerTable::add(ContactEvent event, ContactKind kind, CallbackType first,
                                 CallbackType second, ContactHandler handler) {
  const std::uint64_t id = nextId_++;
  entries_.push_back(
      std::make_unique<Entry>(Entry{id, event, kind, first.id(), second.id(), std::move(handler)}));
  (event == ContactEvent::pre ? preCount_ : contactCount_)++;
  changed();
  return id;
}

void ListenerTable::remove(std::uint64_t id) {
  for (auto& entry : entries_) {
    if (entry->id != id || entry->removed) continue;
    // Marking keeps the positions, and with them the mask bits, of the other entries until compact
    // runs. An unknown or already removed id changes nothing.
    entry->removed = true;
    anyRemoved_ = true;
    (entry->event == ContactEvent::pre ? preCount_ : contactCount_)--;
    changed();
    break;
  }
  compact();
}

bool ListenerTable::active(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == id && !e->removed; });
}

void ListenerTable::beginWalk() {
  // Walks may nest; only the outermost one records the number of entries.
  if (walking_++ == 0) walkCount_ = entries_.size();
}

void ListenerTable::endWalk() {
  --walking_;
  compact();
}

void ListenerTable::changed() {
  epoch_ = nextEpoch();
  preBits_ = contactBits_ = 0;
  for (std::size_t i = 0; i < entries_.size() && i < 64; ++i) {
    if (entries_[i]->removed) continue;
    (entries_[i]->event == ContactEvent::pre ? preBits_ : contactBits_) |= std::uint64_t{1} << i;
  }
}

void ListenerTable::compact() {
  if (walking_ > 0 || !anyRemoved_) return;
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
  anyRemoved_ = false;
  changed();
}

void ListenerTable::refreshMasks(Body& body) const {
  // Only the epoch is compared, so a change to the body's callback types goes unnoticed here
  // unless maskEpoch_ is reset as well.
  if (body.maskEpoch_ == epoch_) return;
  body.firstMask_ = body.secondMask_ = 0;
  for (std::size_t i = 0; i < entries_.size() && i < 64; ++i) {
    const Entry& e = *entries_[i];
    if (carries(body, e.first)) body.firstMask_ |= std::uint64_t{1} << i;
    if (carries(body, e.second)) body.secondMask_ |= std::uint64_t{1} << i;
  }
  body.maskEpoch_ = epoch_;
}

ListenerTable::Match ListenerTable::match(Body& first, Body& second) const {
  refreshMasks(first);
  refreshMasks(second);
  Match m;
  m.straight = first.firstMask_ & second.secondMask_;
  // When both bodies carry both types, the listener fits either way; dropping the straight bits
  // leaves it one match instead of two.
  m.crossed = second.firstMask_ & first.secondMask_ & ~m.straight;
  return m;
}

// The pair ordered for the listener: first carries its first type, second its second.
bool ListenerTable::orderFor(const Entry& e, Body*& first, Body*& second) {
  // The straight order is tried first, as in match. The pointers are swapped only for a crossed
  // fit and stay untouched when the result is false.
  if (carries(*first, e.first) && carries(*second, e.second)) return true;
  if (carries(*second, e.first) && carries(*first, e.second)) {
    std::swap(first, second);
    return true;
  }
  return false;
}

}  // namespace rt::physics
