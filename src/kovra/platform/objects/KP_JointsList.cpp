/*
 * Keeps one object's joint ends in a doubly linked list threaded through the ends themselves,
 * newest first. The list_ field of an end names its holder, so adding refuses an end already held
 * and removing ignores one held elsewhere.
 */
#include "kovra/platform/objects/KP_JointsList.hpp"

#include "kovra/platform/data/KP_Pool.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/objects/KP_Joint.hpp"
#include "kovra/platform/objects/KP_JointAxis.hpp"

void KP_JointsList::addAxis(KP_JointAxis* axis) {
  if (!axis) throw KP_Error("KP_JointsList.addAxis: the joint end is null");
  if (axis->list_) throw KP_Error("KP_JointsList.addAxis: the joint end is in a list already");
  axis->prev = nullptr;
  axis->next = firstItem;
  if (firstItem) firstItem->prev = axis;
  firstItem = axis;
  axis->list_ = this;
}

void KP_JointsList::removeAxis(KP_JointAxis* axis) {
  if (!axis || axis->list_ != this) return;
  if (axis->prev) axis->prev->next = axis->next;
  if (axis->next) axis->next->prev = axis->prev;
  if (firstItem == axis) firstItem = axis->next;
  axis->next = nullptr;
  axis->prev = nullptr;
  axis->list_ = nullptr;
}

void KP_JointsList::removeAll() {
  // Starts again from the head on each pass, because one disposal can take out two ends when an
  // object is joined to itself.
  while (KP_JointAxis* axis = firstItem) {
    // The joint's disposal takes this end out; an end without a joint leaves by itself.
    if (KP_Joint* joint = axis->joint) joint->dispose();
    // A joint already being disposed returns at once; without this removal the loop would never
    // end.
    if (firstItem == axis) removeAxis(axis);
  }
}

void KP_JointsList::dispose() {
  removeAll();
  KP_Pool::dispose(this);
}

std::uint32_t KP_JointsList::length() const {
  std::uint32_t count = 0;
  for (const KP_JointAxis* axis = firstItem; axis; axis = axis->next) ++count;
  return count;
}
