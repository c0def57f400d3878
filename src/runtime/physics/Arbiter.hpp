#pragma once
#include <array>
#include <cstdint>

#include "runtime/physics/ContactKind.hpp"
#include "runtime/physics/Vec2.hpp"

namespace rt::physics {

class Body;
class Shape;

// One pair of shapes in contact during a step, as the step saw it. The pair's order is the
// engine's: circles come before polygons, otherwise the order is fixed while they touch.
class Arbiter {
 public:
  static constexpr int maxContacts = 2;

  ContactKind kind() const { return kind_; }
  Body& first() const { return *first_; }
  Body& second() const { return *second_; }
  Shape& firstShape() const { return *firstShape_; }
  Shape& secondShape() const { return *secondShape_; }
  Body& other(const Body& body) const { return &body == first_ ? *second_ : *first_; }

  // Unit normal from the first shape towards the second.
  Vec2 normal() const { return normal_; }
  // The normal turned to point from `body` towards the other body of the pair.
  Vec2 normalFrom(const Body& body) const { return &body == second_ ? -normal_ : normal_; }

  int contactCount() const { return contactCount_; }
  Vec2 contactPoint(int index) const { return contacts_[static_cast<std::size_t>(index)].point; }
  double penetration(int index) const { return contacts_[static_cast<std::size_t>(index)].penetration; }
  double totalPenetration() const;

  // The area both shapes cover, in square pixels; worked out for fluid contacts only.
  double overlap() const { return overlap_; }

  // False once a body or shape of the pair has gone; its bodies must not be read then.
  bool live() const { return live_; }

 private:
  friend class ContactBook;
  friend struct CollisionCallbacks;
  struct Point {
    Vec2 point;
    double penetration = 0;
  };

  ContactKind kind_ = ContactKind::solid;
  Body* first_ = nullptr;
  Body* second_ = nullptr;
  Shape* firstShape_ = nullptr;
  Shape* secondShape_ = nullptr;
  Vec2 normal_;
  int contactCount_ = 0;
  std::array<Point, maxContacts> contacts_{};
  double overlap_ = 0;
  bool live_ = true;
  std::uint32_t group_ = 0;  // the pair of bodies it belongs to in its step
  std::uint64_t tick_ = 0;   // the substep it was found in
};

}  // namespace rt::physics
