#pragma once
#include "kovra/platform/tweener/KP_EaseFunction.hpp"

// The easing functions a tween names in its `ease` option, all (t, b, c, d): t the frame, b the
// start value, c the change, d the duration in frames (d > 0). Out-in forms run the family's out
// curve over the first half and its in curve over the second.
class KP_Easing {
 public:
  static double linear(double t, double b, double c, double d);
  static double quadIn(double t, double b, double c, double d);
  static double quadOut(double t, double b, double c, double d);
  static double quadInOut(double t, double b, double c, double d);
  static double quadOutIn(double t, double b, double c, double d);
  static double cubicIn(double t, double b, double c, double d);
  static double cubicOut(double t, double b, double c, double d);
  static double cubicInOut(double t, double b, double c, double d);
  static double cubicOutIn(double t, double b, double c, double d);
  static double quartIn(double t, double b, double c, double d);
  static double quartOut(double t, double b, double c, double d);
  static double quartInOut(double t, double b, double c, double d);
  static double quartOutIn(double t, double b, double c, double d);
  static double quintIn(double t, double b, double c, double d);
  static double quintOut(double t, double b, double c, double d);
  static double quintInOut(double t, double b, double c, double d);
  static double outInQuint(double t, double b, double c, double d);
  static double sineIn(double t, double b, double c, double d);
  static double sineOut(double t, double b, double c, double d);
  static double sineInOut(double t, double b, double c, double d);
  static double sineOutIn(double t, double b, double c, double d);
  // The exponential curves carry small corrections: expoIn ends 0.1 % short of b + c, expoOut
  // overshoots by 0.1 % just before its exact end.
  static double expoIn(double t, double b, double c, double d);
  static double expoOut(double t, double b, double c, double d);
  static double expoInOut(double t, double b, double c, double d);
  static double expoOutIn(double t, double b, double c, double d);
  static double circIn(double t, double b, double c, double d);
  static double circOut(double t, double b, double c, double d);
  static double circInOut(double t, double b, double c, double d);
  static double circOutIn(double t, double b, double c, double d);
  static double elasticIn(double t, double b, double c, double d);
  static double elasticOut(double t, double b, double c, double d);
  static double elasticInOut(double t, double b, double c, double d);
  static double elasticOutIn(double t, double b, double c, double d);
  // Back curves overshoot by 2.70158, slow-back ones by 1.6, backInOut by 1.70158 * 1.525.
  static double backIn(double t, double b, double c, double d);
  static double backOut(double t, double b, double c, double d);
  static double slowBackOut(double t, double b, double c, double d);
  static double slowBackIn(double t, double b, double c, double d);
  static double backInOut(double t, double b, double c, double d);
  static double backOutIn(double t, double b, double c, double d);
  static double bounceIn(double t, double b, double c, double d);
  static double bounceOut(double t, double b, double c, double d);
  static double bounceInOut(double t, double b, double c, double d);
  static double bounceOutIn(double t, double b, double c, double d);
};
