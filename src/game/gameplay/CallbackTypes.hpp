#pragma once
#include "runtime/physics/CallbackType.hpp"

// The physics callback types of the gameplay bodies. Each is one tag, told apart from the
// others by identity; a body carries one or more of them and the collision rules listen for
// pairs of them.
class CallbackTypes {
 public:
  CallbackTypes() = delete;

  static inline const rt::physics::CallbackType HERO{};
  static inline const rt::physics::CallbackType CHARACTER{};
  static inline const rt::physics::CallbackType COLLECTABLE{};
  static inline const rt::physics::CallbackType SPRING{};
  static inline const rt::physics::CallbackType MINE{};
  static inline const rt::physics::CallbackType SPIKES{};
  static inline const rt::physics::CallbackType CURSOR{};
  static inline const rt::physics::CallbackType MOVING_BLOCK{};
  static inline const rt::physics::CallbackType EXIT{};
  static inline const rt::physics::CallbackType EXPLODE{};
  static inline const rt::physics::CallbackType GROUND{};
  static inline const rt::physics::CallbackType BOX{};
};
