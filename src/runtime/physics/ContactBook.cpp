/*
 * Gathers the contacts of a frame, groups them by pair of bodies and tells listeners about the
 * pairs. Control runs from beginFrame through add and track to endFrame and then dispatch;
 * dispatchPre needs track first, since it reads the group filed there. Records collect in filling_
 * and reach published_ only in endFrame, so arbitersOf answers from the last finished frame while
 * another runs.
 */
#include "runtime/physics/ContactBook.hpp"

#include <algorithm>
#include <utility>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

constexpr std::uint8_t bit(ContactKind kind) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
}

}  // namespace

void ContactBook::beginFrame(std::uint64_t frame, int ticks) {
  frame_ = frame;
  singleTick_ = ticks == 1;
  filling_.clear();
  groups_.clear();
}

// Returns an index, not a reference, as groups_ may move its elements when it grows. The listener
// match found here serves both dispatchPre and dispatch.
std::uint32_t ContactBook::openGroup(Body& first, Body& second, std::uint8_t present, std::uint8_t begun) {
  const auto index = static_cast<std::uint32_t>(groups_.size());
  groups_.push_back({&first, &second, present, begun, 0, 0, tick_, 0, 0, listeners_.match(first, second)});
  return index;
}

// The record of who met whom lives on the body of the lower id.
void ContactBook::track(Arbiter& r, bool onlyShapes, bool firstTouch) {
  r.tick_ = tick_;
  const std::uint8_t kindBit = bit(r.kind_);
  // This path writes no Partner. If the pair later takes the path below, it looks fresh there, and
  // a false firstTouch is what keeps it from beginning again.
  if (onlyShapes && singleTick_) {
    // One tick and one pair of shapes: the pair of shapes is the pair of bodies.
    r.group_ = openGroup(*r.first_, *r.second_, kindBit, firstTouch ? kindBit : std::uint8_t{0});
    groups_[r.group_].count = 1;
    return;
  }
  Body* low = r.first_->id_ < r.second_->id_ ? r.first_ : r.second_;
  const Body* high = low == r.first_ ? r.second_ : r.first_;
  Body::Partner* partner = nullptr;
  auto& partners = low->partners_;
  for (std::size_t j = 0; j < partners.size();) {
    Body::Partner& p = partners[j];
    if (p.id == high->id_) {
      partner = &p;
      break;
    }
    // In frame 7 an entry of frame 5 goes, but one of frame 6 stays, as its `seen` ticks are still
    // needed below. The last entry fills the gap, so j does not advance.
    if (p.groupFrame + 1 < frame_) {  // they parted more than a frame ago
      p = partners.back();
      partners.pop_back();
      continue;
    }
    ++j;
  }
  if (!partner) {
    partners.push_back({high->id_, high->simSerial_, {0, 0, 0}, 0, 0});
    partner = &partners.back();
  } else if (partner->serial != high->simSerial_) {
    *partner = {high->id_, high->simSerial_, {0, 0, 0}, 0, 0};  // it left and came back
  }
  // A stored group index is good only within its frame, as beginFrame empties groups_. A new
  // partner has groupFrame 0, so frames must be numbered from 1.
  if (partner->groupFrame != frame_) {
    partner->groupFrame = frame_;
    partner->group = openGroup(*r.first_, *r.second_, 0, 0);
  }
  Group& group = groups_[partner->group];
  // Without settling here, a pair that began in tick 5 and went on in tick 6 would have its fresh
  // bit cancelled by the later continuing bit.
  if (group.lastTick != tick_) {
    settleTick(group);
    group.lastTick = tick_;
  }
  std::uint64_t& seen = partner->seen[static_cast<std::size_t>(r.kind_)];
  if (seen != tick_) {  // the pair's first contact of this kind in this tick
    // In tick 5, a `seen` of 4 means the pair goes on; 3 or 0 makes it fresh.
    const bool metLastTick = seen != 0 && seen + 1 == tick_;  // ticks count from 1
    if (!metLastTick) group.fresh |= kindBit;
    group.present |= kindBit;
    seen = tick_;
  }
  if (!firstTouch) group.continuing |= kindBit;
  r.group_ = partner->group;
}

// The pair began in a kind in the tick when neither record knows of an earlier meeting.
void ContactBook::settleTick(Group& group) {
  // With solid and fluid fresh (1 + 4) and solid continuing (1), only fluid (4) is added to begun.
  group.begun |= group.fresh & ~group.continuing;
  group.fresh = group.continuing = 0;
}

// No later contact settles a group's last tick, so it is done here. Erasing moves records, so it
// must come before groupPublished takes pointers to them.
void ContactBook::endFrame() {
  for (Group& g : groups_) settleTick(g);
  // Each pair reports the contacts of the last tick it met in.
  std::erase_if(filling_, [&](const Arbiter& r) { return r.tick_ != groups_[r.group_].lastTick; });
  std::swap(filling_, published_);
  indexValid_ = false;
  groupPublished();
}

// Counts of 2 and 3 give offsets 0 and 2, so the groups lie back to back in groupArbiters_. The
// count is then zeroed and reused as the write position, ending at its old value.
void ContactBook::groupPublished() {
  for (Group& g : groups_) g.count = 0;
  for (const Arbiter& r : published_) ++groups_[r.group_].count;
  std::uint32_t offset = 0;
  for (Group& g : groups_) {
    g.offset = offset;
    offset += g.count;
    g.count = 0;
  }
  groupArbiters_.resize(offset);
  for (const Arbiter& r : published_) {
    Group& g = groups_[r.group_];
    groupArbiters_[g.offset + g.count++] = &r;
  }
}

void ContactBook::keep(std::exception_ptr failure) {
  if (!failure_) failure_ = std::move(failure);
}

void ContactBook::dispatch() {
  if (listeners_.contactCount() == 0) return;
  for (const Group& g : groups_) {
    const std::uint64_t bits = (g.match.straight | g.match.crossed) & listeners_.contactBits();
    if (!bits && !listeners_.beyondMasks()) continue;
    const std::span<const Arbiter* const> arbiters(groupArbiters_.data() + g.offset, g.count);
    listeners_.forEach(*g.first, *g.second, g.match, bits, [&](const ListenerTable::Entry& e, bool crossed) {
      if (e.removed || e.event == ContactEvent::pre) return true;
      // A pair that begins in a kind is also present in it, so both begin and ongoing listeners
      // hear of it.
      const std::uint8_t wanted = e.event == ContactEvent::begin ? g.begun : g.present;
      if (!(wanted & bit(e.kind))) return true;
      // Bodies that ended or left meanwhile are not reported.
      if (std::none_of(arbiters.begin(), arbiters.end(), [](const Arbiter* a) { return a->live_; }))
        return false;
      if (g.first->space_ != &space_ || g.second->space_ != &space_) return false;
      try {
        e.handler(Contact{e.event, e.kind, crossed ? *g.second : *g.first, crossed ? *g.first : *g.second,
                          arbiters});
      } catch (...) {
        keep(std::current_exception());
      }
      return true;
    });
  }
}

void ContactBook::dispatchPre(Arbiter& arbiter) {
  if (listeners_.preCount() == 0) return;
  const Group& group = groups_[arbiter.group_];
  const std::uint64_t bits = (group.match.straight | group.match.crossed) & listeners_.preBits();
  if (!bits && !listeners_.beyondMasks()) return;
  const Arbiter* one = &arbiter;
  listeners_.forEach(
      *group.first, *group.second, group.match, bits, [&](const ListenerTable::Entry& e, bool crossed) {
        if (e.removed || e.event != ContactEvent::pre || e.kind != arbiter.kind_) return true;
        // Asked anew for each listener, since an earlier handler may have ended the contact or
        // taken a body out of the space.
        if (!arbiter.live_ || arbiter.first_->space_ != &space_ || arbiter.second_->space_ != &space_)
          return false;
        // `crossed` refers to the order of the group, which is that of the pair's first record in
        // the frame; this arbiter may name the bodies the other way round.
        Body& first = crossed ? *group.second : *group.first;
        Body& second = crossed ? *group.first : *group.second;
        try {
          e.handler(Contact{ContactEvent::pre, arbiter.kind_, first, second, std::span(&one, 1)});
        } catch (...) {
          keep(std::current_exception());  // never through Chipmunk's C frames
        }
        return true;
      });
}

// A null argument matches nothing. Records are flagged rather than erased because groupArbiters_
// and the bodies' lists point at them.
void ContactBook::markDead(const Body* body, const Shape* shape) {
  const auto mark = [&](std::vector<Arbiter>& records) {
    for (Arbiter& r : records) {
      if ((body && (r.first_ == body || r.second_ == body)) ||
          (shape && (r.firstShape_ == shape || r.secondShape_ == shape))) {
        r.live_ = false;
      }
    }
  };
  mark(filling_);
  mark(published_);
  indexValid_ = false;
}

void ContactBook::forget(Body& body) {
  body.partners_.clear();
  body.arbiters_.clear();
  // Otherwise clear would later write through a pointer to a body that may be gone.
  std::erase(indexedBodies_, &body);
  markDead(&body, nullptr);
}

void ContactBook::clear() {
  for (Body* b : indexedBodies_) b->arbiters_.clear();
  indexedBodies_.clear();
}

std::span<const Arbiter* const> ContactBook::arbitersOf(const Body& body) {
  index();
  return body.arbiters_;
}

void ContactBook::index() {
  if (indexValid_) return;
  clear();
  for (const Arbiter& r : published_) {
    if (!r.live_) continue;
    for (Body* b : {r.first_, r.second_}) {
      // An empty list means the body is new to this pass, so it is registered once however many
      // contacts it has.
      if (b->arbiters_.empty()) indexedBodies_.push_back(b);
      b->arbiters_.push_back(&r);
    }
  }
  indexValid_ = true;
}

}  // namespace rt::physics
