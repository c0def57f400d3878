#pragma once
#include <span>
#include <vector>

#include "runtime/physics/ContactKind.hpp"
#include "runtime/physics/Filter.hpp"
#include "runtime/physics/Overlap.hpp"
#include "runtime/physics/Vec2.hpp"

namespace rt::physics {
class Shape;
}

// How two shapes meet, for contacts and for queries alike.
namespace rt::physics::contact {

// A sensor wins over a fluid, a fluid over a solid contact.
ContactKind kindOf(const Shape& a, const Shape& b);
ContactKind kindOf(bool sensorA, bool fluidA, bool sensorB, bool fluidB);
// Whether the filters let two shapes meet in a contact of `kind`.
bool filtersAccept(ContactKind kind, const Filter& a, const Filter& b);
// Whether the two shapes meet at all: by their filters, and never two fluids.
bool meet(const Shape& a, const Shape& b);

std::vector<Vec2> worldCorners(const Shape& shape);
// The area the two shapes cover together, where their bodies stand now.
detail::Area overlapOf(const Shape& a, const Shape& b);
// Lifts and slows the dynamic body of the shape in the fluid by their overlap, over `dt`.
void immerse(const Shape& a, const Shape& b, Vec2 gravity, double dt);

}  // namespace rt::physics::contact
