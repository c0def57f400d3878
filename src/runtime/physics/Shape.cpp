#include "runtime/physics/Shape.hpp"

#include <chipmunk.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/MadeBefore.hpp"
#include "runtime/physics/Overlap.hpp"
#include "runtime/physics/PolygonHandle.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

// Relative to the polygon's size, below which a polygon counts as having no area.
constexpr double flatness = 1e-12;

void requireFinite(Vec2 p, const char* what) {
  if (!p.finite()) throw rt::Error(std::string(what) + " must be finite");
}

// Second moment of a polygon about its centroid, per unit mass.
double polygonMomentPerMass(const std::vector<Vec2>& points, Vec2 centroid) {
  double num = 0;
  double den = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i] - centroid;
    const Vec2 b = points[(i + 1) % points.size()] - centroid;
    const double c = std::abs(cross(a, b));
    num += c * (dot(a, a) + dot(a, b) + dot(b, b));
    den += c;
  }
  return num / (6 * den);
}

// What a valid polygon's corners alone decide.
struct PolygonMeasures {
  double area = 0;  // unsigned
  Vec2 centroid;
  double momentPerMass = 0;
};

// The corners of a polygon of three or four, most of a level's shapes, as a key.
struct FewCorners {
  std::size_t count = 0;
  std::array<Vec2, 4> corners{};
};

std::optional<FewCorners> keyOf(const std::vector<Vec2>& points) {
  if (points.size() < 3 || points.size() > 4) return std::nullopt;
  FewCorners key;
  key.count = points.size();
  std::copy(points.begin(), points.end(), key.corners.begin());
  return key;
}

// A level makes the same few polygons over and over, each in its own body's coordinates.
detail::MadeBefore<FewCorners, PolygonMeasures, 16>& measuredBefore() {
  thread_local detail::MadeBefore<FewCorners, PolygonMeasures, 16> measured;
  return measured;
}

}  // namespace

std::unique_ptr<Shape> Shape::polygon(std::span<const Vec2> points) {
  return polygon(std::vector<Vec2>(points.begin(), points.end()));
}

std::unique_ptr<Shape> Shape::polygon(std::vector<Vec2>&& points) {
  if (points.size() < 3) {
    throw rt::Error("a polygon shape needs at least 3 points, got " +
                    rt::numberToText(static_cast<double>(points.size())));
  }
  const auto measured = [](std::vector<Vec2>&& corners, const PolygonMeasures& measures) {
    auto shape = std::unique_ptr<Shape>(new Shape(Form::polygon, std::move(corners), 0, measures.centroid));
    shape->area_ = measures.area;
    shape->momentPerMass_ = measures.momentPerMass;
    return shape;
  };
  // Corners that passed the checks before pass them again.
  const std::optional<FewCorners> key = keyOf(points);
  if (const PolygonMeasures* known = key ? measuredBefore().find(*key) : nullptr)
    return measured(std::move(points), *known);

  double extent = 0;
  for (const Vec2& p : points) {
    requireFinite(p, "polygon points");
    extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
  }
  std::vector<Vec2> corners = std::move(points);
  const detail::Area area = detail::polygonArea(corners);
  const double size = std::max(extent, 1.0);
  if (std::abs(area.area) <= flatness * size * size) throw rt::Error("a polygon shape needs an area");
  // Convex: every turn bends the same way as the whole outline (straight runs allowed).
  const double sign = area.area > 0 ? 1.0 : -1.0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i];
    const Vec2 b = corners[(i + 1) % corners.size()];
    const Vec2 c = corners[(i + 2) % corners.size()];
    if (sign * cross(b - a, c - b) < -flatness * size * size)
      throw rt::Error("a polygon shape must be convex");
  }
  const PolygonMeasures measures{std::abs(area.area), area.centroid,
                                 polygonMomentPerMass(corners, area.centroid)};
  if (key) measuredBefore().keep(*key, measures);
  return measured(std::move(corners), measures);
}

std::unique_ptr<Shape> Shape::box(double width, double height, Vec2 centre) {
  const double hw = width / 2;
  const double hh = height / 2;
  const Vec2 corners[] = {{centre.x - hw, centre.y - hh},
                          {centre.x + hw, centre.y - hh},
                          {centre.x + hw, centre.y + hh},
                          {centre.x - hw, centre.y + hh}};
  return polygon(corners);
}

std::unique_ptr<Shape> Shape::circle(double radius, Vec2 centre) {
  if (!std::isfinite(radius) || radius <= 0)
    throw rt::Error("a circle shape needs a positive, finite radius");
  requireFinite(centre, "a circle's centre");
  auto shape = std::unique_ptr<Shape>(new Shape(Form::circle, {}, radius, centre));
  shape->area_ = std::numbers::pi * radius * radius;
  shape->momentPerMass_ = radius * radius / 2;
  return shape;
}

Shape::Shape(Form form, std::vector<Vec2> points, double radius, Vec2 centre)
    : form_(form), points_(std::move(points)), radius_(radius), centre_(centre) {}

Shape::~Shape() {
  if (!handle_) return;
  if (simSpace_) {
    simSpace_->parkShape(*this);  // a shape only ends here outside its body, see Body::removeShape
  } else {
    cpShapeFree(handle_);
  }
  handle_ = nullptr;
}

void Shape::makeHandle() {
  if (form_ == Form::circle) {
    handle_ = cpCircleShapeNew(body_->handle_, radius_, cpv(centre_.x, centre_.y));
  } else {
    handle_ = detail::newPolygonHandle(body_->handle_, points_);
  }
  cpShapeSetUserData(handle_, this);
  applyFilter();
  applySensor();
}

void Shape::applyFilter() {
  if (!handle_) return;
  // Chipmunk holds one filter per shape: the union of the three lets through every pair that
  // may meet in some kind of contact; the exact test runs when the pair first touches.
  const auto bits = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  const cpBitmask categories =
      bits(filter_.collisionGroup) | bits(filter_.sensorGroup) | bits(filter_.fluidGroup);
  const cpBitmask mask = bits(filter_.collisionMask) | bits(filter_.sensorMask) | bits(filter_.fluidMask);
  cpShapeSetFilter(handle_, cpShapeFilterNew(CP_NO_GROUP, categories, mask));
}

void Shape::applySensor() {
  if (handle_) cpShapeSetSensor(handle_, sensor_ || fluid_);
}

void Shape::setSensor(bool on) {
  sensor_ = on;
  applySensor();
}

void Shape::setFluid(bool on) {
  fluid_ = on;
  applySensor();
}

void Shape::setFluidDensity(double value) {
  if (!std::isfinite(value) || value < 0) throw rt::Error("fluid density must be zero or more and finite");
  fluidDensity_ = value;
}

void Shape::setFluidViscosity(double value) {
  if (!std::isfinite(value) || value < 0) throw rt::Error("fluid viscosity must be zero or more and finite");
  fluidViscosity_ = value;
}

void Shape::setFilter(const Filter& filter) {
  filter_ = filter;
  applyFilter();
}

void Shape::setMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  if (body_) body_->makeupChanged();
}

}  // namespace rt::physics
