/*
 * Holds the bodies and joints of one level object and takes them out of the physics space when
 * physics is switched off or the object ends. addBody and addJoint take ownership but do not enter
 * a space, so each part's space may be null and is checked before removal. takeOutOfSpace keeps
 * the lists, so the same parts can go back in later; the removeAll methods empty the lists and
 * park the parts in KP_WorldStore.
 */
#include "kovra/platform/objects/KP_PhysicObject.hpp"

#include <utility>

#include "kovra/platform/data/KP_SpareVectors.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"
#include "runtime/physics/Space.hpp"

KP_PhysicObject::KP_PhysicObject(const rt::ClassInfo& built) : KP_GameObject(built) {
  type = "physic_object";
  enablePhysics_ = true;
}

// Freed without destructor(): the bodies and joints still leave their space (the bridge defers
// that while a step runs).
KP_PhysicObject::~KP_PhysicObject() = default;

KP_PhysicObject* KP_PhysicObject::of(KP_GameObject& object) noexcept {
  return object.classInfo().isA(staticClassInfo()) ? static_cast<KP_PhysicObject*>(&object) : nullptr;
}

void KP_PhysicObject::destructor() {
  if (destroyed()) return;
  // The base part may move this object to the store's parked things, which frees nothing yet, so
  // the lists below are still there to empty.
  KP_GameObject::destructor();
  removeAllBodies();
  removeAllJoints();
}

void KP_PhysicObject::putToSleep() {
  for (const auto& body : bodies_) {
    if (body->movable() || body->type() == rt::physics::BodyType::staticBody) continue;
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
}

rt::physics::Body& KP_PhysicObject::addBody(std::unique_ptr<rt::physics::Body> body, KP_View* view) {
  if (!body) throw KP_Error(toString() + ".addBody: the body is null");
  rt::physics::BodyRecord& record = body->record();
  record.object = this;
  // Without a view the record keeps the one it had.
  if (view) record.view = view;
  KP_SpareVectors<std::unique_ptr<rt::physics::Body>>::reuse(bodies_);
  bodies_.push_back(std::move(body));
  return *bodies_.back();
}

rt::physics::Constraint& KP_PhysicObject::addJoint(std::unique_ptr<rt::physics::Constraint> constraint) {
  if (!constraint) throw KP_Error(toString() + ".addJoint: the joint is null");
  joints_.push_back(std::move(constraint));
  return *joints_.back();
}

void KP_PhysicObject::removeAllBodies() {
  // The list is moved out first, so bodies() is already empty for code that runs while the bodies
  // leave the space.
  std::vector<std::unique_ptr<rt::physics::Body>> dropped = std::move(bodies_);
  bodies_.clear();
  for (auto& body : dropped) {
    if (rt::physics::Space* space = body->space()) space->removeBody(*body);
    // A listener running now may still hold the body.
    KP_WorldStore::park(std::move(body));
  }
  // park took each pointer, so what is handed on is a vector of nulls with its storage.
  KP_SpareVectors<std::unique_ptr<rt::physics::Body>>::keep(std::move(dropped));
}

void KP_PhysicObject::removeAllJoints() {
  std::vector<std::unique_ptr<rt::physics::Constraint>> dropped = std::move(joints_);
  joints_.clear();
  for (auto& joint : dropped) {
    if (rt::physics::Space* space = joint->space()) space->removeConstraint(*joint);
    KP_WorldStore::park(std::move(joint));
  }
}

void KP_PhysicObject::takeOutOfSpace() {
  for (const auto& body : bodies_)
    if (rt::physics::Space* space = body->space()) space->removeBody(*body);
  for (const auto& joint : joints_)
    if (rt::physics::Space* space = joint->space()) space->removeConstraint(*joint);
}

void KP_PhysicObject::setEnablePhysics(bool value) {
  enablePhysics_ = value;
  if (!value) takeOutOfSpace();
}

const rt::PropertyTable& KP_PhysicObject::physicObjectProperties() {
  using T = KP_PhysicObject;
  // Booleans pass through the table as doubles: 0 is false, other values true. Writing calls the
  // virtual setter, so 0 also takes the parts out of the space.
  static const rt::PropertyTable table(
      &KP_GameObject::gameObjectProperties(),
      {
          rt::property<T>(
              "enablePhysics", rt::PropertyKind::Boolean, [](const T& o) { return o.enablePhysics(); },
              [](T& o, double v) { o.setEnablePhysics(v != 0); }),
      });
  return table;
}

const rt::PropertyTable* KP_PhysicObject::propertyTable() const noexcept { return &physicObjectProperties(); }
