#pragma once
#include <cstdint>

#include "runtime/lang/Object.hpp"

class KP_JointAxis;

// One object's ends of joints, newest first. Taken from the generic pool by the object's
// constructor(layer) and disposed by its destructor, which disposes every joint it holds.
class KP_JointsList : public rt::Object {
  KOVRA_CLASS("kovra.platform.objects::KP_JointsList", rt::Object)
 public:
  KP_JointAxis* firstItem = nullptr;

  // Puts the end at the head; a KP_Error for an end that is in a list already.
  void addAxis(KP_JointAxis* axis);
  // Unlinks a member; an end of another list is left alone.
  void removeAxis(KP_JointAxis* axis);
  // Disposes the joint of every end; each joint takes both its ends out of both lists.
  void removeAll();
  // removeAll(), then back to the pool.
  void dispose();
  std::uint32_t length() const;
};
