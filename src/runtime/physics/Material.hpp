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

  double elasticity() const { return elasticity_; }
  double dynamicFriction() const { return dynamicFriction_; }
  double staticFriction() const { return staticFriction_; }
  double rollingFriction() const { return rollingFriction_; }
  double density() const { return density_; }

  // Each throws rt::Error for a value that is negative or not finite (density: not positive).
  void setElasticity(double value);
  void setDynamicFriction(double value);
  void setStaticFriction(double value);
  void setRollingFriction(double value);
  void setDensity(double value);

  // How two surfaces meet in a contact: the friction is the geometric mean of the two dynamic
  // frictions, the elasticity the larger of the two.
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

// Our own table: friction coefficients of the everyday surfaces, densities relative to water
// (0.001 mass per square pixel is the standard surface).
constexpr Material::Material(MaterialPreset preset) noexcept {
  struct Values {
    double elasticity, dynamicFriction, staticFriction, rollingFriction, density;
  };
  Values v{0.0, 0.8, 1.0, 0.0, 0.001};
  switch (preset) {
    case MaterialPreset::ice:
      v = {0.1, 0.02, 0.1, 0.0, 0.00092};
      break;
    case MaterialPreset::rubber:
      v = {0.85, 1.0, 1.16, 0.02, 0.0012};
      break;
    case MaterialPreset::wood:
      v = {0.35, 0.3, 0.5, 0.01, 0.0006};
      break;
    case MaterialPreset::sand:
      v = {0.0, 0.55, 0.65, 0.5, 0.0016};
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
