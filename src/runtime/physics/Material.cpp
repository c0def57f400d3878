/*
 * Checks the numbers a surface is given and works out what two touching surfaces make together.
 * Each setter tests its value before storing it, so a refused one throws and leaves the old number
 * in place. The friction of a contact relies on that: neither factor under the square root can be
 * negative.
 */
#include "runtime/physics/Material.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/lang/Error.hpp"

namespace rt::physics {
namespace {

double checked(double value, const char* what, bool mustBePositive) {
  const bool ok = std::isfinite(value) && (mustBePositive ? value > 0 : value >= 0);
  if (!ok) {
    throw rt::Error(std::string("material ") + what + " must be " +
                    (mustBePositive ? "positive" : "zero or more") + " and finite");
  }
  return value;
}

}  // namespace

std::shared_ptr<Material> Material::make(MaterialPreset preset) { return std::make_shared<Material>(preset); }

// Constant-initialised, so ready before any code can ask for it.
constinit const Material Material::standard_{};

void Material::setElasticity(double value) {
  if (!std::isfinite(value)) throw rt::Error("material elasticity must be finite");
  elasticity_ = value;
}
void Material::setDynamicFriction(double value) {
  dynamicFriction_ = checked(value, "dynamic friction", false);
}
void Material::setStaticFriction(double value) { staticFriction_ = checked(value, "static friction", false); }
void Material::setRollingFriction(double value) {
  rollingFriction_ = checked(value, "rolling friction", false);
}
void Material::setDensity(double value) { density_ = checked(value, "density", true); }

double Material::contactFriction(const Material& a, const Material& b) {
  // Ice (0.03) on wood (0.2) gives about 0.077; a surface of friction 0 makes its contacts
  // frictionless.
  return std::sqrt(a.dynamicFriction_ * b.dynamicFriction_);
}

double Material::contactElasticity(const Material& a, const Material& b) {
  // Tested first, since the larger value would win otherwise: sand (-1) on rubber (0.8) gives 0,
  // not 0.8.
  if (a.elasticity_ < 0 || b.elasticity_ < 0) return 0;
  return std::max(a.elasticity_, b.elasticity_);
}

}  // namespace rt::physics
