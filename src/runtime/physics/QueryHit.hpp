#pragma once
#include "runtime/physics/ContactKind.hpp"

namespace rt::physics {

class Body;
class Shape;

// A shape that overlaps the probe of a space query, and what kind of shape it is: a solid one,
// a sensor or a fluid.
struct QueryHit {
  Body* body;
  Shape* shape;
  ContactKind kind;
};

}  // namespace rt::physics
