#pragma once
#include <cstdint>
#include <exception>
#include <span>
#include <utility>
#include <vector>

#include "runtime/physics/Arbiter.hpp"
#include "runtime/physics/ListenerTable.hpp"

namespace rt::physics {

class Body;
class Shape;
class Space;

// The contacts of a space's frames and who is told of them. A frame is one call of
// Space::step and may run several ticks (substeps) of the simulation. Every pair of shapes that
// touches in a tick is recorded; pairs of bodies are grouped per frame with one bit per kind of
// contact: present when they met in any tick, begun when some tick met them in a kind the tick
// before had not. After the frame, each pair keeps the contacts of the last tick it met in:
// those are what listeners and Body::arbiters() see.
class ContactBook {
 public:
  ContactBook(Space& space, ListenerTable& listeners) : space_(space), listeners_(listeners) {}
  ContactBook(const ContactBook&) = delete;
  ContactBook& operator=(const ContactBook&) = delete;

  void beginFrame(std::uint64_t frame, int ticks);
  void beginTick() { ++tick_; }
  // The record of a pair of shapes touching in this tick, valid until the next one is added.
  Arbiter& add() { return filling_.emplace_back(); }
  // Files the record with its pair of bodies. `onlyShapes`: each body has this one shape, so
  // the engine's own first touch tells whether the pair began.
  void track(Arbiter& record, bool onlyShapes, bool firstTouch);
  void dispatchPre(Arbiter& record);
  void endFrame();
  // Begin and ongoing listeners, in the order of the pairs' first contact in the frame.
  void dispatch();

  // A body or shape left the simulation: its records are no longer reported.
  void markDead(const Body* body, const Shape* shape);
  void forget(Body& body);
  void clear();
  std::span<const Arbiter* const> arbitersOf(const Body& body);
  std::exception_ptr takeFailure() { return std::exchange(failure_, nullptr); }

 private:
  struct Group {
    Body* first;
    Body* second;
    std::uint8_t present;  // bit per ContactKind
    std::uint8_t begun;
    std::uint32_t offset;
    std::uint32_t count;
    std::uint64_t lastTick;  // the last tick the pair met in
    // Of that tick: kinds the pair had not met in the tick before by our record, and kinds in
    // which some pair of shapes goes on touching by Chipmunk's (so the bodies met before).
    std::uint8_t fresh;
    std::uint8_t continuing;
    ListenerTable::Match match;
  };

  std::uint32_t openGroup(Body& first, Body& second, std::uint8_t present, std::uint8_t begun);
  static void settleTick(Group& group);
  void groupPublished();
  void index();
  void keep(std::exception_ptr failure);

  Space& space_;
  ListenerTable& listeners_;
  std::uint64_t frame_ = 0;
  std::uint64_t tick_ = 0;
  bool singleTick_ = true;

  std::vector<Arbiter> filling_;    // the contacts of the frame running now
  std::vector<Arbiter> published_;  // the contacts of the last finished frame
  std::vector<Group> groups_;
  std::vector<const Arbiter*> groupArbiters_;
  bool indexValid_ = false;
  std::vector<Body*> indexedBodies_;
  std::exception_ptr failure_;  // the first exception a listener threw in this frame
};

}  // namespace rt::physics
