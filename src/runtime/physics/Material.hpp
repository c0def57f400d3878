#pragma once
#include <memory>

namespace rt::physics {

// The surfaces the game names; `standard` is what a shape without a material gets.
enum class MaterialPreset { standard, ice, rubber, wood, sand };

// A surface: how it bounces and rubs, and how heavy a square pixel of it is. Shapes share a
// material by pointer, so a change (a character switching its grip) reaches every contact
// from the next step on. Density is read when a body's mass is worked out (a shape added or
// removed, a material given); a later change of density waits for that.
class Material {
 public:
  // Each call makes a new material with the preset's values, free to be changed.
  static std::shared_ptr<Material> make(MaterialPreset preset = MaterialPreset::standard);
  static const Material& standard() { return standard_; }

  constexpr explicit Material(MaterialPreset preset = MaterialPreset::standard) noexcept;

  // Negative means a surface that swallows every bounce (sand).
  double elasticity() const { return elasticity_; }
  double dynamicFriction() const { return dynamicFriction_; }
  double staticFriction() const { return staticFriction_; }
  double rollingFriction() const { return rollingFriction_; }
  // Grams per square pixel.
  double density() const { return density_; }

  // Each throws rt::Error for a value that is not finite, or negative (density: not positive);
  // elasticity may be negative.
  void setElasticity(double value);
  void setDynamicFriction(double value);
  void setStaticFriction(double value);
  void setRollingFriction(double value);
  void setDensity(double value);

  // The mass scale of the whole bridge: a kilogram per 1000 grams, so mass = density * area /
  // 1000. The hero's outline (840 px^2 of ice, 0.9) weighs 0.756, an enemy (a circle of radius
  // 24, 1) 1.81, a box (52 by 52 of wood, 0.7) 1.89. Impulses are mass times px/s: a box pushed
  // by an explosion's 1200 leaves at 634 px/s, a ragdoll's upper body (0.15) by 600 at
  // 4000 px/s. The hero's jump (a velocity of 510 px/s up, an impulse of 0.756 * 510) rises
  // 137.8 px in steps of 1/50 s under gravity 980 (Chipmunk moves a body before it accelerates
  // it), that is 2.65 cells of 52 px: over a wall of two cells, never over three.
  static constexpr double gramsPerMass = 1000;
  static constexpr double massOf(double density, double area) { return density * area / gramsPerMass; }

  // How two surfaces meet in a solid contact: the friction is the geometric mean of the two
  // dynamic frictions; the elasticity the larger of the two, and none at all when either
  // swallows bounces. Never negative.
  static double contactFriction(const Material& a, const Material& b);
  static double contactElasticity(const Material& a, const Material& b);

 private:
  static const Material standard_;
  double elasticity_ = 0;
  double dynamicFriction_ = 0;
  double staticFriction_ = 0;
  double rollingFriction_ = 0;
  double density_ = 0;
};

// Our own table of the game's surfaces.
constexpr Material::Material(MaterialPreset preset) noexcept {
  struct Values {
    double elasticity, dynamicFriction, staticFriction, density, rollingFriction;
  };
  Values v{0.0, 1.0, 2.0, 1.0, 0.001};
  switch (preset) {
    case MaterialPreset::ice:
      v = {0.3, 0.03, 0.1, 0.9, 0.0001};
      break;
    case MaterialPreset::rubber:
      v = {0.8, 1.0, 1.4, 1.5, 0.01};
      break;
    case MaterialPreset::wood:
      v = {0.4, 0.2, 0.38, 0.7, 0.005};
      break;
    case MaterialPreset::sand:
      v = {-1.0, 0.45, 0.6, 1.6, 16.0};
      break;
    case MaterialPreset::standard:
      break;
  }
  elasticity_ = v.elasticity;
  dynamicFriction_ = v.dynamicFriction;
  staticFriction_ = v.staticFriction;
  rollingFriction_ = v.rollingFriction;
  density_ = v.density;
}

}  // namespace rt::physics
