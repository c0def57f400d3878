#pragma once
#include <memory>
#include <vector>

#include "kovra/platform/objects/KP_GameObject.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Constraint.hpp"

// A level object with physics bodies and joints of the physics engine. A subclass builds them
// in createPhysic(groundBody), at the object's view position, and hands them over with
// addBody and addJoint; the objects camera puts them into the space and takes them out as the
// object streams. Bodies and joints the object drops are parked in the world store until the
// next safe point, so an object may drop them from inside a physics listener.
class KP_PhysicObject : public KP_GameObject {
  KOVRA_CLASS("kovra.platform.objects::KP_PhysicObject", KP_GameObject)
 public:
  explicit KP_PhysicObject(const rt::ClassInfo& built = staticClassInfo());
  ~KP_PhysicObject() override;

  // The object as a physic object, or null. Read from the class information: the streaming
  // asks for every object it moves, and a dynamic_cast there costs more than the rest of it.
  static KP_PhysicObject* of(KP_GameObject& object) noexcept;

  // The base destructor, then removeAllBodies() and removeAllJoints().
  void destructor() override;
  // Called once by the core when the object is created; `groundBody` is already in the space.
  virtual void createPhysic(rt::physics::Body& groundBody) { (void)groundBody; }
  // Bodies that cannot move by themselves (movement off) stop: velocity and spin 0. Free
  // bodies go on falling or rolling.
  virtual void putToSleep();
  // The physics constraints, in the order added.
  virtual rt::physics::Constraint& addJoint(std::unique_ptr<rt::physics::Constraint> constraint);

  // In the order of addBody; empty before the first and after removeAllBodies.
  const std::vector<std::unique_ptr<rt::physics::Body>>& bodies() const noexcept { return bodies_; }
  const std::vector<std::unique_ptr<rt::physics::Constraint>>& joints() const noexcept { return joints_; }

  // False takes every body and joint out of the space at once; true puts nothing back (the
  // objects camera does, the next time it activates the object's physics).
  virtual void setEnablePhysics(bool value);

  // enablePhysics, on top of the game object's.
  const rt::PropertyTable* propertyTable() const noexcept override;
  static const rt::PropertyTable& physicObjectProperties();

 protected:
  // Keeps the body and writes its record: `object` is this object, `view` the view when given.
  virtual rt::physics::Body& addBody(std::unique_ptr<rt::physics::Body> body, KP_View* view = nullptr);
  // A hook; the base keeps the body.
  virtual void removeBody(rt::physics::Body& body) { (void)body; }
  // Every body leaves the space; the list is dropped. Also the way an object gives up its
  // physics for good while it lives on (a collected coin).
  virtual void removeAllBodies();
  virtual void removeAllJoints();

 private:
  void takeOutOfSpace();

  std::vector<std::unique_ptr<rt::physics::Body>> bodies_;
  std::vector<std::unique_ptr<rt::physics::Constraint>> joints_;
};
