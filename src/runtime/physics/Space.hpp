#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/physics/Arbiter.hpp"
#include "runtime/physics/CallbackType.hpp"
#include "runtime/physics/Contact.hpp"
#include "runtime/physics/Filter.hpp"
#include "runtime/physics/Listener.hpp"
#include "runtime/physics/QueryHit.hpp"
#include "runtime/physics/SpaceLock.hpp"
#include "runtime/physics/Vec2.hpp"

struct cpBody;
struct cpConstraint;
struct cpShape;
struct cpSpace;

namespace rt::physics {

class Body;
class Constraint;
class ContactBook;
class DebugDraw;
class ListenerTable;
class Shape;

struct SpaceOptions {
  Vec2 gravity{0, 980};
  int iterations = 10;
  double timeStep = 1.0 / 60;
  // Chipmunk finds contacts only where shapes already overlap, so a body that moves farther than
  // a wall is thick in one go passes through it. A step therefore runs as many substeps as keep
  // every body's travel per substep within `maxTravelPerSubstep` pixels (half a 52-pixel cell
  // with room to spare), up to `maxSubsteps`; a body faster than that many substeps allow is
  // slowed to the limit (`Space::speedLimit()`) as the step begins.
  double maxTravelPerSubstep = 20;
  int maxSubsteps = 8;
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
  // The highest speed a body keeps into a step, in pixels per second.
  double speedLimit() const;
  // How many substeps the last step ran.
  int lastSubsteps() const { return lastSubsteps_; }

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
  // Begin and ongoing listeners are called once per step, after it, whatever its substeps: begin
  // when the two bodies started to meet in some substep, ongoing when they met in any.
  Listener listen(ContactEvent event, ContactKind kind, CallbackType first, CallbackType second,
                  ContactHandler handler);

  // One step of `timeStep()`: the simulation, then the begin and ongoing listeners, then the
  // changes asked for meanwhile. Throws rt::Error when called from inside a step.
  void step();
  bool stepping() const { return lock_.held(); }
  std::uint64_t stepCount() const { return stepCount_; }

  // The shapes in the space that overlap `probe` now and that it would meet in a contact (by
  // the probe's sensor and fluid flags and the filters): bodies placed by hand since the last
  // step are seen where they stand. The probe's points are relative to
  // `position`, turned by `rotation`; for a probe that belongs to a body, its body's own shapes
  // are left out. Ordered by body, then by shape. Valid between steps and from begin and
  // ongoing listeners; throws rt::Error from a pre listener.
  std::vector<QueryHit> query(const Shape& probe, Vec2 position = {}, double rotation = 0);
  // Every shape of `probe` where the body stands now.
  std::vector<QueryHit> query(const Body& probe);
  // A sensor box from `min` to `max`, with the filter's sensor group and mask.
  std::vector<QueryHit> queryBox(Vec2 min, Vec2 max, const Filter& filter = {});

  // Hands every shape of every body in the space to `draw`.
  void debugDraw(DebugDraw& draw);

 private:
  friend class Body;
  friend class Shape;
  friend class Constraint;
  friend class ContactBook;
  friend class SpaceLock::Guard;
  friend struct CollisionCallbacks;

  struct Op {
    enum class Kind { addBody, removeBody, makeup, constraint } kind;
    Body* body;
    Constraint* constraint;
  };

  bool locked() const { return lock_.held(); }
  int substepsFor();
  void simulate(int substeps);
  void collectQuery(cpShape* probe, const Body* skip, std::vector<QueryHit>& hits);

  void simAdd(Body& body);
  void simRemove(Body& body);
  void simAddShape(Shape& shape);
  void syncConstraint(Constraint& constraint);
  void syncConstraintsOf(Body& body);
  void queue(Op op);
  void flush();
  void freeParked();
  void noteMoved(Body& body);
  void reindexMoved();

  // Called when a body, shape or joint ends or leaves.
  void forgetBody(Body& body);
  void forgetConstraint(Constraint& constraint);
  void dropOps(const Body* body, const Constraint* constraint);
  void parkShape(Shape& shape);
  void parkBody(Body& body);
  void parkConstraint(Constraint& constraint);
  void markDead(const Body* body, const Shape* shape);

  cpSpace* handle_ = nullptr;
  Vec2 gravity_;
  int iterations_;
  double timeStep_;
  double maxTravel_;
  int maxSubsteps_;
  int lastSubsteps_ = 1;
  double substepTime_ = 0;  // of the substep running now
  SpaceLock lock_;
  bool simulating_ = false;  // inside Chipmunk's step
  std::uint64_t stepCount_ = 0;

  std::vector<Body*> bodies_;
  std::vector<Constraint*> constraints_;
  std::vector<Op> ops_;
  std::vector<cpShape*> parkedShapes_;
  std::vector<cpBody*> parkedBodies_;
  std::vector<cpConstraint*> parkedConstraints_;
  std::vector<Body*> moved_;  // placed by hand since the last step

  std::shared_ptr<ListenerTable> listeners_;
  std::unique_ptr<ContactBook> contacts_;
};

}  // namespace rt::physics
