#include "runtime/physics/Material.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/lang/Error.hpp"

namespace rt::physics {
namespace {

struct PresetValues {
  double elasticity;
  double dynamicFriction;
  double staticFriction;
  double rollingFriction;
  double density;  // mass per square pixel; 0.001 is the standard surface
};

// Our own table: friction coefficients of the everyday surfaces, densities relative to water.
constexpr PresetValues presetValues(MaterialPreset preset) {
  switch (preset) {
    case MaterialPreset::ice:
      return {0.1, 0.02, 0.1, 0.0, 0.00092};
    case MaterialPreset::rubber:
      return {0.85, 1.0, 1.16, 0.02, 0.0012};
    case MaterialPreset::wood:
      return {0.35, 0.3, 0.5, 0.01, 0.0006};
    case MaterialPreset::sand:
      return {0.0, 0.55, 0.65, 0.5, 0.0016};
    case MaterialPreset::standard:
      break;
  }
  return {0.0, 0.8, 1.0, 0.0, 0.001};
}

double checked(double value, const char* what, bool mustBePositive) {
  const bool ok = std::isfinite(value) && (mustBePositive ? value > 0 : value >= 0);
  if (!ok) {
    throw rt::Error(std::string("material ") + what + " must be " +
                    (mustBePositive ? "positive" : "zero or more") + " and finite");
  }
  return value;
}

}  // namespace

Material::Material(MaterialPreset preset) {
  const PresetValues v = presetValues(preset);
  elasticity_ = v.elasticity;
  dynamicFriction_ = v.dynamicFriction;
  staticFriction_ = v.staticFriction;
  rollingFriction_ = v.rollingFriction;
  density_ = v.density;
}

std::shared_ptr<Material> Material::make(MaterialPreset preset) { return std::make_shared<Material>(preset); }

const Material& Material::standard() {
  static const Material instance;
  return instance;
}

void Material::setElasticity(double value) { elasticity_ = checked(value, "elasticity", false); }
void Material::setDynamicFriction(double value) {
  dynamicFriction_ = checked(value, "dynamic friction", false);
}
void Material::setStaticFriction(double value) { staticFriction_ = checked(value, "static friction", false); }
void Material::setRollingFriction(double value) {
  rollingFriction_ = checked(value, "rolling friction", false);
}
void Material::setDensity(double value) { density_ = checked(value, "density", true); }

double Material::contactFriction(const Material& a, const Material& b) {
  return std::sqrt(a.dynamicFriction_ * b.dynamicFriction_);
}

double Material::contactElasticity(const Material& a, const Material& b) {
  return std::max(a.elasticity_, b.elasticity_);
}

}  // namespace rt::physics
