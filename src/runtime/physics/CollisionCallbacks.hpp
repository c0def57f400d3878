#pragma once

namespace rt::physics {

class Space;

// The one Chipmunk collision handler that every pair of shapes of a space goes through: it
// decides which pairs meet (our filters, fluids never with fluids), records every contact for
// the space's contact book, combines the two surfaces of a solid contact, works out a fluid's
// overlap and lift, and calls the pre listeners.
struct CollisionCallbacks {
  static void install(Space& space);
};

}  // namespace rt::physics
