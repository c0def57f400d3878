#pragma once

// An easing: (t, b, c, d) -> value, with t the current frame, b the start value, c the change
// and d the duration in frames.
using KP_EaseFunction = double (*)(double t, double b, double c, double d);
