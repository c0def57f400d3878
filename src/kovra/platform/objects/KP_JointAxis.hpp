#pragma once
#include "runtime/lang/Object.hpp"

class KP_GameObject;
class KP_Joint;
class KP_JointsList;

// One end of a joint, kept in one object's joint list: the joint and the partner, the object at
// the other end. Ends come from the generic pool and go back to it.
class KP_JointAxis : public rt::Object {
  KOVRA_CLASS("kovra.platform.objects::KP_JointAxis", rt::Object)
 public:
  KP_GameObject* object = nullptr;  // the partner
  KP_Joint* joint = nullptr;
  KP_JointAxis* next = nullptr;
  KP_JointAxis* prev = nullptr;

  void constructor(KP_Joint* joint, KP_GameObject* object) {
    this->joint = joint;
    this->object = object;
  }
  // Leaves its list, clears its fields and goes back to the pool.
  void dispose();

  // The list that holds the end, or null.
  KP_JointsList* list() const noexcept { return list_; }

 private:
  friend class KP_JointsList;
  KP_JointsList* list_ = nullptr;
};
