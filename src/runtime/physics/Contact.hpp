#pragma once
#include <functional>
#include <span>

#include "runtime/physics/ContactKind.hpp"

namespace rt::physics {

class Arbiter;
class Body;

// What a listener is told. `first` carries the listener's first callback type and `second`
// its second. For begin and ongoing events `arbiters` holds every contact of the step between
// the two bodies, of every kind (of the last substep they met in); for a pre event, the one
// contact about to be acted on.
struct Contact {
  ContactEvent event;
  ContactKind kind;
  Body& first;
  Body& second;
  std::span<const Arbiter* const> arbiters;

  // The penetrations of every point of every solid contact between the two, added up.
  double totalPenetration() const;
};

using ContactHandler = std::function<void(const Contact&)>;

}  // namespace rt::physics
