#include "runtime/physics/Arbiter.hpp"

namespace rt::physics {

double Arbiter::totalPenetration() const {
  double sum = 0;
  for (int i = 0; i < contactCount_; ++i) sum += contacts_[static_cast<std::size_t>(i)].penetration;
  return sum;
}

}  // namespace rt::physics
