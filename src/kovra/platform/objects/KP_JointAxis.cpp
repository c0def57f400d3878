/*
 * Takes a joint end out of its list while its links still stand, then pools it.
 */
#include "kovra/platform/objects/KP_JointAxis.hpp"

#include "kovra/platform/data/KP_Pool.hpp"
#include "kovra/platform/objects/KP_JointsList.hpp"

void KP_JointAxis::dispose() {
  if (list_) list_->removeAxis(this);
  object = nullptr;
  joint = nullptr;
  next = nullptr;
  prev = nullptr;
  KP_Pool::dispose(this);
}
