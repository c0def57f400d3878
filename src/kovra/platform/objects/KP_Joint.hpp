#pragma once
#include <cstdint>
#include <vector>

#include "runtime/lang/EventDispatcher.hpp"

class KP_GameObject;
class KP_JointAxis;

// A logical link between two game objects, declared in a level file; it has no physics. Each
// object keeps its end in its joint list and lists the other in its relationships. Joints come
// from the generic pool and are registered by id for one load.
class KP_Joint : public rt::EventDispatcher {
  KOVRA_CLASS("kovra.platform.objects::KP_Joint", rt::EventDispatcher)
 public:
  std::int32_t id = 0;
  KP_JointAxis* firstAxis = nullptr;
  KP_JointAxis* secondAxis = nullptr;
  KP_GameObject* firstObject = nullptr;
  KP_GameObject* secondObject = nullptr;

  // A joint from the generic pool, with no objects and no listeners.
  static KP_Joint* create();

  static bool existJointID(std::uint32_t id);
  static KP_Joint* getJointByID(std::uint32_t id);
  static void removeID(std::uint32_t id);
  // Empties the registry; ids start again at 1.
  static void clearIDs();
  static std::uint32_t lastID();
  // Every registered joint, in no particular order.
  static std::vector<KP_Joint*> getAllJoints();

  // The first call makes `object` the first object; the second completes the joint with it.
  // A KP_Error for null, and for a joint that links two objects already.
  void setObject(KP_GameObject* object);
  // Registers the joint under the id (0 is an ordinary id), replacing its holder.
  void setID(std::int32_t id);
  void generateID();
  bool complete() const noexcept { return secondObject != nullptr; }
  // Takes both ends out of the objects' lists, leaves the registry, sends "close" and goes back
  // to the pool, its listeners dropped. A joint already back is left alone.
  void dispose();

 private:
  bool registered_ = false;
  bool disposing_ = false;
  bool inPool_ = false;
};
