#pragma once
#include "runtime/physics/ContactKind.hpp"

namespace rt::physics {

class Body;
class Shape;

// A shape that overlaps the probe of a space query, and how the two would meet.
struct QueryHit {
  Body* body;
  Shape* shape;
  ContactKind kind;
};

}  // namespace rt::physics
