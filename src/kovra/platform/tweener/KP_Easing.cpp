/*
 * Computes tween values as pure functions of the frame, so calls may come in any order. The usual
 * pattern is to divide t by the duration, shape the resulting fraction, then scale it by c and add
 * b. In-out curves treat the two halves of the duration separately or use one symmetric formula,
 * while out-in curves share a helper that joins an out and an in curve. The duration must not be
 * zero, because the curves divide by it. Back and elastic curves leave the range between b and b +
 * c on the way.
 */
#include "kovra/platform/tweener/KP_Easing.hpp"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// A larger value swings further past the end: this one by about 21% of the change, the slow one
// below by about 9%.
constexpr double kBackOvershoot = 2.70158;
constexpr double kSlowBackOvershoot = 1.6;
// Each half of the in-out curve covers only c / 2, so the factor 1.525 enlarges the swing to keep
// it at about 10% of the whole change.
constexpr double kBackInOutOvershoot = 1.70158 * 1.525;

double backInWith(double s, double t, double b, double c, double d) {
  double u = t / d;
  // Negative while (s + 1) * u < s, so the value first moves away from the target; with s =
  // 2.70158 that lasts until u is about 0.73.
  return c * u * u * ((s + 1) * u - s) + b;
}

double backOutWith(double s, double t, double b, double c, double d) {
  double v = t / d - 1;
  // Here v runs from -1 to 0. At -1 the bracket is -(s + 1) + s + 1 = 0, giving b; at 0 it is 1,
  // giving b + c.
  return c * (v * v * ((s + 1) * v + s) + 1) + b;
}

// Out over the first half, in over the second.
double outIn(KP_EaseFunction out, KP_EaseFunction in, double t, double b, double c, double d) {
  // Each curve runs through its full duration at double speed over half the change. With d = 10,
  // frame 3 asks the out curve for frame 6, and frame 7 asks the in curve for frame 4, starting
  // from b + c / 2.
  if (t < d / 2) return out(t * 2, b, c / 2, d);
  return in(t * 2 - d, b + c / 2, c / 2, d);
}

}  // namespace

double KP_Easing::linear(double t, double b, double c, double d) { return c * t / d + b; }

double KP_Easing::quadIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t + b;
}
double KP_Easing::quadOut(double t, double b, double c, double d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
double KP_Easing::quadInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  t -= 1;
  // t now runs from 0 to 1, so the bracket goes from -1 to -2 and the value from b + c / 2 to b +
  // c.
  return -c / 2 * (t * (t - 2) - 1) + b;
}
double KP_Easing::quadOutIn(double t, double b, double c, double d) {
  return outIn(quadOut, quadIn, t, b, c, d);
}

double KP_Easing::cubicIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t + b;
}
double KP_Easing::cubicOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
double KP_Easing::cubicInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  t -= 2;
  // t runs from -1 to 0 here; the odd power keeps its sign, so the bracket goes from 1 to 2 and
  // joins the first half at b + c / 2.
  return c / 2 * (t * t * t + 2) + b;
}
double KP_Easing::cubicOutIn(double t, double b, double c, double d) {
  return outIn(cubicOut, cubicIn, t, b, c, d);
}

double KP_Easing::quartIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t * t + b;
}
double KP_Easing::quartOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return -c * (t * t * t * t - 1) + b;
}
double KP_Easing::quartInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  // An even power loses the sign of t, hence the negated factor and the - 2: the value still goes
  // from b + c / 2 to b + c.
  return -c / 2 * (t * t * t * t - 2) + b;
}
double KP_Easing::quartOutIn(double t, double b, double c, double d) {
  return outIn(quartOut, quartIn, t, b, c, d);
}

double KP_Easing::quintIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
double KP_Easing::quintOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
double KP_Easing::quintInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}
double KP_Easing::outInQuint(double t, double b, double c, double d) {
  return outIn(quintOut, quintIn, t, b, c, d);
}

double KP_Easing::sineIn(double t, double b, double c, double d) {
  // The added c cancels the -c that the cosine gives at t = 0, so the curve starts at b.
  return -c * std::cos(t / d * (kPi / 2)) + c + b;
}
double KP_Easing::sineOut(double t, double b, double c, double d) {
  return c * std::sin(t / d * (kPi / 2)) + b;
}
double KP_Easing::sineInOut(double t, double b, double c, double d) {
  return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}
double KP_Easing::sineOutIn(double t, double b, double c, double d) {
  return outIn(sineOut, sineIn, t, b, c, d);
}

double KP_Easing::expoIn(double t, double b, double c, double d) {
  // The power is 2^-10, about 0.00098, at t = 0 and not zero, so the exact start is returned
  // directly.
  if (t == 0) return b;
  return c * std::pow(2, 10 * (t / d - 1)) + b - c * 0.001;
}
double KP_Easing::expoOut(double t, double b, double c, double d) {
  // 1.001 * (1 - 2^-10) is only close to 1, so the last frame returns the exact end.
  if (t == d) return b + c;
  return c * 1.001 * (1 - std::pow(2, -10 * t / d)) + b;
}
double KP_Easing::expoInOut(double t, double b, double c, double d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b - c * 0.0005;
  return c / 2 * 1.0005 * (2 - std::pow(2, -10 * (t - 1))) + b;
}
double KP_Easing::expoOutIn(double t, double b, double c, double d) {
  return outIn(expoOut, expoIn, t, b, c, d);
}

double KP_Easing::circIn(double t, double b, double c, double d) {
  t /= d;
  // A quarter circle: t must not pass d, or the root is taken of a negative number and the result
  // is NaN.
  return -c * (std::sqrt(1 - t * t) - 1) + b;
}
double KP_Easing::circOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * std::sqrt(1 - t * t) + b;
}
double KP_Easing::circInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
double KP_Easing::circOutIn(double t, double b, double c, double d) {
  return outIn(circOut, circIn, t, b, c, d);
}

// Elastic curves with no amplitude or period given: the amplitude is the change, the period
// 0.3 of the duration (0.45 for in-out), the phase a quarter period.
double KP_Easing::elasticIn(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  double p = d * 0.3;
  double s = p / 4;
  t -= 1;
  // The quarter-period phase puts the sine at -1 when t reaches 0, so the growing swing arrives at
  // b + c. With d = 20, p is 6 and s is 1.5.
  return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
double KP_Easing::elasticOut(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  double p = d * 0.3;
  double s = p / 4;
  return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
double KP_Easing::elasticInOut(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d / 2;
  if (t == 2) return b + c;
  double p = d * (0.3 * 1.5);
  double s = p / 4;
  // t now runs from -1 to 1, and both branches give b + c / 2 at 0, where the swing is largest.
  t -= 1;
  if (t < 0) return -0.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
  return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * 0.5 + c + b;
}
double KP_Easing::elasticOutIn(double t, double b, double c, double d) {
  return outIn(elasticOut, elasticIn, t, b, c, d);
}

double KP_Easing::backIn(double t, double b, double c, double d) {
  return backInWith(kBackOvershoot, t, b, c, d);
}
double KP_Easing::backOut(double t, double b, double c, double d) {
  return backOutWith(kBackOvershoot, t, b, c, d);
}
double KP_Easing::slowBackOut(double t, double b, double c, double d) {
  return backOutWith(kSlowBackOvershoot, t, b, c, d);
}
double KP_Easing::slowBackIn(double t, double b, double c, double d) {
  return backInWith(kSlowBackOvershoot, t, b, c, d);
}
double KP_Easing::backInOut(double t, double b, double c, double d) {
  constexpr double s = kBackInOutOvershoot;
  t /= d / 2;
  if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
  t -= 2;
  return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
double KP_Easing::backOutIn(double t, double b, double c, double d) {
  return outIn(backOut, backIn, t, b, c, d);
}

double KP_Easing::bounceOut(double t, double b, double c, double d) {
  t /= d;
  // Four parabolas share the factor 7.5625 = 2.75 * 2.75, so the first reaches exactly c at 1 /
  // 2.75. Each later one is centred on its own interval and raised so that it touches c at the
  // interval's start: for the second, 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
  if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + 0.75) + b;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + 0.9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + 0.984375) + b;
}
double KP_Easing::bounceIn(double t, double b, double c, double d) {
  // The out curve mirrored in time and value. It is called with start 0 so that b is added just
  // once.
  return c - bounceOut(d - t, 0, c, d) + b;
}
double KP_Easing::bounceInOut(double t, double b, double c, double d) {
  // Each half plays a whole bounce over the full change and halves the result; the second half
  // adds c * 0.5 to continue from the middle.
  if (t < d / 2) return bounceIn(t * 2, 0, c, d) * 0.5 + b;
  return bounceOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}
double KP_Easing::bounceOutIn(double t, double b, double c, double d) {
  return outIn(bounceOut, bounceIn, t, b, c, d);
}
