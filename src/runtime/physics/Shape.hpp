#pragma once
#include <memory>
#include <span>
#include <vector>

#include "runtime/physics/Filter.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Vec2.hpp"

struct cpShape;

namespace rt::physics {

class Body;
class Space;

// A convex polygon or a circle in its body's coordinates. A shape belongs to one body at a
// time and is given to it with Body::addShape.
class Shape {
 public:
  enum class Form { polygon, circle };

  // The polygon must be convex, in either winding, with an area; the points are kept as given.
  // Throws rt::Error for fewer than 3 points, points that are not finite, a polygon without area
  // or one that is not convex.
  static std::unique_ptr<Shape> polygon(std::span<const Vec2> points);
  static std::unique_ptr<Shape> polygon(std::vector<Vec2>&& points);  // keeps the list itself
  // A width by height rectangle centred on `centre`.
  static std::unique_ptr<Shape> box(double width, double height, Vec2 centre = {});
  // Throws rt::Error for a radius that is not positive and finite, or a centre that is not finite.
  static std::unique_ptr<Shape> circle(double radius, Vec2 centre = {});

  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;
  ~Shape();

  Form form() const { return form_; }
  const std::vector<Vec2>& points() const { return points_; }  // polygon corners
  double radius() const { return radius_; }                    // circle
  Vec2 centre() const { return centre_; }                      // circle centre; polygon centroid
  double area() const { return area_; }
  double momentPerMass() const { return momentPerMass_; }  // about `centre()`

  Body* body() const { return body_; }

  bool sensor() const { return sensor_; }
  void setSensor(bool on);
  bool fluid() const { return fluid_; }
  void setFluid(bool on);
  // How a fluid shape lifts (grams per square pixel, like a material's density: 1 is water, in
  // which wood floats) and slows (a rate per second, per unit of displaced mass over the body's
  // mass) what it overlaps.
  double fluidDensity() const { return fluidDensity_; }
  void setFluidDensity(double value);
  double fluidViscosity() const { return fluidViscosity_; }
  void setFluidViscosity(double value);

  const Filter& filter() const { return filter_; }
  void setFilter(const Filter& filter);

  // Null means the standard surface. Changing it updates the body's mass.
  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> material);
  const Material& surface() const { return material_ ? *material_ : Material::standard(); }

 private:
  friend class Body;
  friend class Space;
  friend struct CollisionCallbacks;
  Shape(Form form, std::vector<Vec2> points, double radius, Vec2 centre);

  void makeHandle();  // the Chipmunk shape, on the owning body
  void applyFilter();
  void applySensor();

  Form form_;
  std::vector<Vec2> points_;
  double radius_ = 0;
  Vec2 centre_;
  double area_ = 0;
  double momentPerMass_ = 0;

  Body* body_ = nullptr;
  cpShape* handle_ = nullptr;
  Space* simSpace_ = nullptr;  // the space whose simulation holds `handle_`
  bool alone_ = false;         // the only shape of its body

  bool sensor_ = false;
  bool fluid_ = false;
  double fluidDensity_ = 1.0;
  double fluidViscosity_ = 1.0;
  Filter filter_;
  std::shared_ptr<Material> material_;
};

}  // namespace rt::physics
