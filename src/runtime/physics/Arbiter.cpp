/*
 * Adds up penetration depths, first over the contact points of one pair, then over the solid pairs
 * of a contact.
 */
#include "runtime/physics/Arbiter.hpp"

#include "runtime/physics/Contact.hpp"

namespace rt::physics {

double Arbiter::totalPenetration() const {
  double sum = 0;
  // Array entries from contactCount_ on are not counted.
  for (int i = 0; i < contactCount_; ++i) sum += contacts_[static_cast<std::size_t>(i)].penetration;
  return sum;
}

double Contact::totalPenetration() const {
  double sum = 0;
  for (const Arbiter* a : arbiters) {
    if (a->kind() == ContactKind::solid) sum += a->totalPenetration();
  }
  return sum;
}

}  // namespace rt::physics
