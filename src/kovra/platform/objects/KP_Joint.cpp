/*
 * Links two game objects in two setObject calls and undoes the link in dispose. The first call
 * stores the object; the second fills both ends crosswise and files each in its own object's joint
 * list. One registry maps ids to joints, and registered_ tells a joint whether it has an entry to
 * give up. Disposed joints go back to the pool, so a pointer kept past dispose may later name
 * another joint.
 */
#include "kovra/platform/objects/KP_Joint.hpp"

#include <string>

#include "kovra/platform/data/KP_Pool.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "kovra/platform/objects/KP_IdRegistry.hpp"
#include "kovra/platform/objects/KP_JointAxis.hpp"
#include "kovra/platform/objects/KP_JointsList.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

using Registry = KP_IdRegistry<KP_Joint>;

Registry& registry() {
  static rt::NoDestroy<Registry> instance(Registry::Zero::IsAnId);
  return *instance;
}

std::string describe(const KP_Joint& joint) { return "KP_Joint " + rt::numberToText(joint.id); }

}  // namespace

KP_Joint* KP_Joint::create() {
  KP_Joint* joint = KP_Pool::create<KP_Joint>();
  joint->inPool_ = false;
  return joint;
}

bool KP_Joint::existJointID(std::uint32_t id) { return registry().contains(id); }

KP_Joint* KP_Joint::getJointByID(std::uint32_t id) { return registry().find(id); }

void KP_Joint::removeID(std::uint32_t id) {
  if (KP_Joint* joint = registry().remove(id)) joint->registered_ = false;
}

void KP_Joint::clearIDs() {
  // The flags go first, since clear drops the pointers needed to reach the joints.
  registry().forEach([](std::uint32_t, KP_Joint* joint) { joint->registered_ = false; });
  registry().clear();
}

std::uint32_t KP_Joint::lastID() { return registry().lastID(); }

std::vector<KP_Joint*> KP_Joint::getAllJoints() {
  std::vector<KP_Joint*> all;
  all.reserve(registry().size());
  registry().forEach([&all](std::uint32_t, KP_Joint* joint) { all.push_back(joint); });
  return all;
}

void KP_Joint::setObject(KP_GameObject* object) {
  if (!object) throw KP_Error(describe(*this) + ".setObject: the object is null");
  inPool_ = false;
  if (secondObject)
    throw KP_Error(describe(*this) + " links two objects already; it cannot take " + object->toString());
  if (!firstObject) {
    firstAxis = KP_Pool::create<KP_JointAxis>();
    firstObject = object;
    return;
  }
  // Tested before anything changes, so a refused second call leaves the joint with its first
  // object only.
  if (!firstObject->jointsList || !object->jointsList)
    throw KP_Error(describe(*this) +
                   ".setObject: both objects need constructor(layer) before they are joined");
  secondAxis = KP_Pool::create<KP_JointAxis>();
  secondObject = object;
  // Each end names the partner: joining A then B puts the end holding B in A's list and the end
  // holding A in B's.
  firstAxis->constructor(this, secondObject);
  secondAxis->constructor(this, firstObject);
  firstObject->addRelationship(secondObject);
  secondObject->addRelationship(firstObject);
  firstObject->jointsList->addAxis(firstAxis);
  secondObject->jointsList->addAxis(secondAxis);
}

void KP_Joint::setID(std::int32_t value) {
  inPool_ = false;
  id = value;
  std::uint32_t key = 0;
  // A displaced joint keeps its id value but not the entry, so its later dispose skips the
  // registry.
  if (KP_Joint* earlier = registry().claim(value, this, key)) earlier->registered_ = false;
  registered_ = true;
}

// Claiming the id moves lastID past it: after setID(7) on a cleared registry, this gives 8, then
// 9.
void KP_Joint::generateID() { setID(static_cast<std::int32_t>(registry().lastID())); }

void KP_Joint::dispose() {
  // disposing_ keeps a "close" listener that calls dispose from giving the joint to the pool
  // twice.
  if (inPool_ || disposing_) return;
  disposing_ = true;
  // With one object set, the first end was never filed, and removeAxis ignores it.
  if (firstObject && firstObject->jointsList) firstObject->jointsList->removeAxis(firstAxis);
  if (secondObject && secondObject->jointsList) secondObject->jointsList->removeAxis(secondAxis);
  if (firstAxis) firstAxis->dispose();
  if (secondAxis) secondAxis->dispose();
  firstAxis = nullptr;
  secondAxis = nullptr;
  firstObject = nullptr;
  secondObject = nullptr;
  // Only this joint's own entry: the id may have passed to another joint since.
  if (registered_) {
    registry().release(static_cast<std::uint32_t>(id), this);
    registered_ = false;
  }
  // Listeners hear "close" while the joint is still theirs; the pool gets it without them,
  // also when a listener throws.
  struct BackToPool {
    KP_Joint& joint;
    ~BackToPool() {
      joint.removeAllEventListeners();
      joint.disposing_ = false;
      joint.inPool_ = true;
      KP_Pool::dispose(&joint);
    }
  } backToPool{*this};
  // Listeners can still read the id, but the ends and objects are null by now.
  dispatchEvent(rt::Event("close"));
}
