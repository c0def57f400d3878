#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "runtime/physics/Arbiter.hpp"
#include "runtime/physics/CallbackType.hpp"
#include "runtime/physics/Contact.hpp"
#include "runtime/physics/Listener.hpp"
#include "runtime/physics/Vec2.hpp"

struct cpBody;
struct cpConstraint;
struct cpShape;
struct cpSpace;

namespace rt::physics {

class Body;
class Constraint;
class DebugDraw;
class Shape;

struct SpaceOptions {
  Vec2 gravity{0, 980};
  int iterations = 10;
  double timeStep = 1.0 / 60;
};

// A world of bodies stepped by a fixed time. Adding and removing bodies and joints is
// idempotent; asked for while a step runs (from a listener), it happens right after the step,
// in the order asked. A space does not own its bodies or joints.
class Space {
 public:
  explicit Space(const SpaceOptions& options = {});
  Space(const Space&) = delete;
  Space& operator=(const Space&) = delete;
  // Lets go of every body and joint still in it.
  ~Space();

  Vec2 gravity() const { return gravity_; }
  void setGravity(Vec2 gravity);  // throws rt::Error unless finite
  int iterations() const { return iterations_; }
  void setIterations(int iterations);  // throws rt::Error unless 1 or more
  double timeStep() const { return timeStep_; }
  void setTimeStep(double seconds);  // throws rt::Error unless positive and finite

  // Throw rt::Error for a body or joint that is in another space.
  void addBody(Body& body);
  void removeBody(Body& body);
  void addConstraint(Constraint& constraint);
  void removeConstraint(Constraint& constraint);
  const std::vector<Body*>& bodies() const { return bodies_; }
  const std::vector<Constraint*>& constraints() const { return constraints_; }

  // Calls `handler` for contacts of `kind` between a body carrying `first` and one carrying
  // `second`. Listeners are called in the order they were registered; one registered during a
  // step is first called at the next. Throws rt::Error for an empty handler.
  Listener listen(ContactEvent event, ContactKind kind, CallbackType first, CallbackType second,
                  ContactHandler handler);

  // One step of `timeStep()`: the simulation, then the begin and ongoing listeners, then the
  // changes asked for meanwhile. Throws rt::Error when called from inside a step.
  void step();
  bool stepping() const { return locked_; }
  std::uint64_t stepCount() const { return stepCount_; }

  // Hands every shape of every body in the space to `draw`.
  void debugDraw(DebugDraw& draw);

 private:
  friend class Body;
  friend class Shape;
  friend class Constraint;
  friend class Listener;
  friend struct SpaceAccess;

  struct Op {
    enum class Kind { addBody, removeBody, makeup, constraint } kind;
    Body* body;
    Constraint* constraint;
  };
  struct Group {
    Body* first;
    Body* second;
    std::uint8_t present;  // bit per ContactKind
    std::uint8_t begun;
    std::uint32_t offset;
    std::uint32_t count;
    std::uint64_t straight;  // listeners that take (first, second)
    std::uint64_t crossed;   // listeners that take (second, first)
  };

  void simAdd(Body& body);
  void simRemove(Body& body);
  void simAddShape(Shape& shape);
  void syncConstraint(Constraint& constraint);
  void syncConstraintsOf(Body& body);
  void queue(Op op);
  void flush();
  void freeParked();

  // Called when a body, shape or joint ends or leaves.
  void forgetBody(Body& body);
  void forgetConstraint(Constraint& constraint);
  void dropOps(const Body* body, const Constraint* constraint);
  void parkShape(Shape& shape);
  void parkBody(Body& body);
  void parkConstraint(Constraint& constraint);
  void markDead(const Body* body, const Shape* shape);

  void track(Arbiter& record, bool onlyShapes, bool firstTouch);
  void groupContacts();
  void matchListeners(Group& group) const;
  template <class Call>
  void forEachListener(const Group& group, std::uint64_t bits, Call call);
  void dispatchContacts();
  void dispatchPre(Arbiter& arbiter);
  void indexArbiters() const;

  cpSpace* handle_ = nullptr;
  Vec2 gravity_;
  int iterations_;
  double timeStep_;
  bool locked_ = false;
  std::size_t stepListenerCount_ = 0;  // listeners registered before the running step began
  std::uint64_t stepCount_ = 0;

  std::vector<Body*> bodies_;
  std::vector<Constraint*> constraints_;
  std::vector<Op> ops_;
  std::vector<cpShape*> parkedShapes_;
  std::vector<cpBody*> parkedBodies_;
  std::vector<cpConstraint*> parkedConstraints_;

  std::shared_ptr<Listener::Table> listeners_;

  std::vector<Arbiter> filling_;    // the contacts of the step running now
  std::vector<Arbiter> published_;  // the contacts of the last finished step
  std::vector<Group> groups_;
  std::vector<const Arbiter*> groupArbiters_;
  mutable bool indexValid_ = false;
  std::exception_ptr failure_;  // the first exception a listener threw in this step
  mutable std::vector<Body*> indexedBodies_;
};

}  // namespace rt::physics
