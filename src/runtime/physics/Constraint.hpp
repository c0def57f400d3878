#pragma once

#include "runtime/physics/Vec2.hpp"

struct cpBody;
struct cpConstraint;

namespace rt::physics {

class Body;
class Space;

// A joint between two bodies. It works while it and both bodies are in one space and at least
// one body can respond to it; otherwise it waits. When a body ends, its joints end with it:
// they stay out of every space from then on.
class Constraint {
 public:
  Constraint(const Constraint&) = delete;
  Constraint& operator=(const Constraint&) = delete;
  virtual ~Constraint();

  // Null once the body has ended.
  Body* first() const { return first_; }
  Body* second() const { return second_; }
  Space* space() const { return space_; }

  // The two bodies pass through each other.
  bool bodiesIgnoreEachOther() const { return ignore_; }
  void setBodiesIgnoreEachOther(bool on);

  // World positions of the joint's anchors, for drawing.
  virtual Vec2 worldAnchorA() const = 0;
  virtual Vec2 worldAnchorB() const = 0;

 protected:
  Constraint(Body& first, Body& second);
  void adopt(cpConstraint* handle);
  cpConstraint* handle() const { return handle_; }
  static cpBody* handleOf(Body& body);
  static bool turns(const Body* body);  // simulated as dynamic, with rotation on
  // Whether Chipmunk can solve it with the bodies as they are now.
  virtual bool solvable() const;

 private:
  friend class Space;
  friend class Body;
  void bodyEnded(Body& body);

  Body* first_;
  Body* second_;
  cpConstraint* handle_ = nullptr;
  Space* space_ = nullptr;     // as asked
  Space* simSpace_ = nullptr;  // whose simulation holds it now
  Space* queuedIn_ = nullptr;  // whose changes waiting for the end of a step name it
  bool ignore_ = false;
};

}  // namespace rt::physics
