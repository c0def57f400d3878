#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "runtime/physics/BodyRecord.hpp"
#include "runtime/physics/CallbackType.hpp"
#include "runtime/physics/ContactKind.hpp"
#include "runtime/physics/InlineList.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Vec2.hpp"

struct cpBody;

namespace rt::physics {

class Arbiter;
class Constraint;
class Space;

enum class BodyType { staticBody, kinematicBody, dynamicBody };

// A rigid body with its shapes, callback types and game record. It keeps its shapes whether
// or not it is in a space. Changes to its makeup (shapes, type, mass, rotation) asked for while
// its space is stepping take effect right after the step; position, rotation, velocities and
// impulses take effect at once.
class Body {
 public:
  explicit Body(BodyType type = BodyType::dynamicBody, Vec2 position = {});
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;
  // Leaves its space (after the step, when one is running) and ends its joints.
  ~Body();

  std::uint64_t id() const { return id_; }
  BodyType type() const { return type_; }

  // Movement off makes a dynamic body kinematic: it moves only by the velocity given to it,
  // and stops when movement goes off. Throws rt::Error for a static body.
  bool movable() const { return type_ == BodyType::dynamicBody; }
  void setMovable(bool on);
  // Rotation off gives the body an infinite moment: contacts and impulses never turn it.
  bool rotatable() const { return rotatable_; }
  void setRotatable(bool on);
  // Asked for by fast bodies. Chipmunk has no continuous collision detection; the space's
  // substeps and speed limit keep every body from passing through walls (SpaceOptions), so the
  // flag is kept for the framework and changes nothing in the simulation.
  bool continuousCollision() const { return continuousCollision_; }
  void setContinuousCollision(bool on) { continuousCollision_ = on; }

  // Every setter throws rt::Error for values that are not finite.
  Vec2 position() const;
  void setPosition(Vec2 position);
  double rotation() const;  // radians, clockwise on screen
  void setRotation(double radians);
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  double angularVelocity() const;
  void setAngularVelocity(double radiansPerSecond);
  // At the centre of mass, or at a point in world coordinates. Static and kinematic bodies
  // ignore impulses.
  void applyImpulse(Vec2 impulse);
  void applyImpulse(Vec2 impulse, Vec2 worldPoint);

  // The mass the body has when it moves: fixed by setMass, else Material::massOf the shapes'
  // areas and densities. A body without area weighs 1.
  double mass() const { return mass_; }
  void setMass(double mass);  // throws rt::Error unless positive and finite
  bool hasFixedMass() const { return fixedMass_.has_value(); }
  // The moment of inertia about the centre of mass when rotation is on: fixed by setMoment,
  // else the shapes' moments scaled to the mass.
  double moment() const { return moment_; }
  void setMoment(double moment);  // throws rt::Error unless positive and finite
  bool hasFixedMoment() const { return fixedMoment_.has_value(); }
  Vec2 centreOfMass() const;  // world coordinates

  Vec2 localToWorld(Vec2 local) const;
  Vec2 worldToLocal(Vec2 world) const;

  // Takes the shape (throws rt::Error for a null one, or one that belongs to a body).
  Shape& addShape(std::unique_ptr<Shape> shape);
  // Takes the shapes in their order, leaving the list's slots empty: the same body as adding
  // them one by one, with the makeup worked out once. Throws as addShape does, before taking any.
  void addShapes(std::span<std::unique_ptr<Shape>> shapes);
  // Hands the shape back; null when it is not this body's.
  std::unique_ptr<Shape> removeShape(Shape& shape);
  std::span<const std::unique_ptr<Shape>> shapes() const { return shapes_.view(); }
  // One surface for every shape the body has now.
  void setMaterial(const std::shared_ptr<Material>& material);

  void addCallbackType(CallbackType type);  // a type the body has already is not added twice
  void removeCallbackType(CallbackType type);
  bool hasCallbackType(CallbackType type) const;
  std::span<const CallbackType> callbackTypes() const { return callbackTypes_.view(); }

  BodyRecord& record() { return record_; }
  const BodyRecord& record() const { return record_; }

  // The space the body is in, or leaving for, as asked: set by addBody, cleared by removeBody.
  Space* space() const { return space_; }
  // The body's current interactions: the contacts of the last step with every other body, of
  // every kind (solid ones with their normals and penetrations, sensors, fluids with their
  // overlap); for a step of several substeps, those of the last substep each pair met in.
  // Valid until the next step; bodies that left meanwhile are left out.
  std::span<const Arbiter* const> arbiters() const;
  // The same, of one kind only.
  std::vector<const Arbiter*> arbiters(ContactKind kind) const;
  // How many other bodies the last step's contacts touch.
  std::size_t contactBodyCount() const;
  bool sleeping() const;

 private:
  friend class Space;
  friend class Shape;
  friend class Constraint;
  friend class ContactBook;
  friend class ListenerTable;
  friend class RollingFriction;
  friend struct CollisionCallbacks;

  static void requireAddable(const std::unique_ptr<Shape>& shape);
  void attach(std::unique_ptr<Shape> shape);
  void makeupChanged();  // now, or after the step of the space that simulates the body
  void placed();         // moved or turned by hand
  void applyMakeup();
  void passMakeupOn();  // the mass worked out, to Chipmunk and the space
  void passMassOn();    // type, mass, moment and centre, to Chipmunk
  void computeMass();
  void markAlone();

  std::uint64_t id_;
  cpBody* handle_ = nullptr;
  BodyType type_;
  BodyType simType_;
  bool rotatable_ = true;
  bool continuousCollision_ = false;
  bool reindexPending_ = false;
  bool massPassed_ = false;  // Chipmunk holds the type, mass, moment and centre worked out last
  std::optional<double> fixedMass_;
  std::optional<double> fixedMoment_;
  double mass_ = 1;
  double moment_ = 1;
  Vec2 localCentre_;

  detail::InlineList<std::unique_ptr<Shape>, 2> shapes_;
  detail::InlineList<CallbackType, 2> callbackTypes_{CallbackType(CallbackType::Blank{})};
  BodyRecord record_;
  std::vector<Constraint*> constraints_;

  Space* space_ = nullptr;       // as asked
  Space* simSpace_ = nullptr;    // whose simulation holds the body now
  Space* queuedIn_ = nullptr;    // whose changes waiting for the end of a step name the body
  std::uint32_t simSerial_ = 0;  // counts entries into a simulation

  // Who the body met last, kept on the body of the lower id of each pair.
  struct Partner {
    std::uint64_t id;
    std::uint32_t serial;
    std::uint64_t seen[3];  // the last substep it met the partner in each kind of contact
    std::uint64_t groupFrame;
    std::uint32_t group;
  };
  std::vector<Partner> partners_;
  // The solid contacts of the running substep, for a body that rolls.
  struct RollingContact {
    Vec2 normal;  // from the body towards the surface
    double coefficient;
  };
  bool rolling_ = false;
  std::vector<RollingContact> rollingContacts_;
  mutable std::vector<const Arbiter*> arbiters_;
  // Which of the first 64 listeners of its space its callback types could match, and for which
  // state of the listeners (0: to be worked out again).
  std::uint64_t firstMask_ = 0;
  std::uint64_t secondMask_ = 0;
  std::uint64_t maskEpoch_ = 0;
};

}  // namespace rt::physics
