/*
 * Hands out one shared tag per kind of body through functions, so a tag is ready even if another
 * static's initialisation asks for it. Repeated calls return the same object, which lets bodies
 * and collision rules agree on it.
 */
#pragma once
#include "runtime/physics/CallbackType.hpp"

// The tags the gameplay's bodies carry; the collision rules listen for pairs of them.
struct CallbackTypes {
  static const rt::physics::CallbackType& HERO();
  static const rt::physics::CallbackType& CHARACTER();
  static const rt::physics::CallbackType& COLLECTABLE();
  static const rt::physics::CallbackType& SPRING();
  static const rt::physics::CallbackType& MINE();
  static const rt::physics::CallbackType& SPIKES();
  static const rt::physics::CallbackType& CURSOR();
  static const rt::physics::CallbackType& MOVING_BLOCK();
  static const rt::physics::CallbackType& EXIT();
  static const rt::physics::CallbackType& EXPLODE();
  static const rt::physics::CallbackType& GROUND();
  static const rt::physics::CallbackType& BOX();
};
