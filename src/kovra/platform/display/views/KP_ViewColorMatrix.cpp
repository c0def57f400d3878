/*
 * Builds a view's colour filter for the back end active at construction and leaves the other
 * optional empty.
 */
#include "kovra/platform/display/views/KP_ViewColorMatrix.hpp"

#include "kovra/engine/filters/colorFilter/KE_AdjustColor.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "runtime/gpu/ColorAdjust.hpp"

KP_ViewColorMatrix::KP_ViewColorMatrix(int brightness, int contrast, int saturation, int hue) {
  if (KP_View::gpuMode) {
    rt::ColorMatrixFilter filter;
    // The divisors are doubles, so fractions survive: brightness 50 becomes 0.5 and a hue of 90
    // becomes 0.5.
    rt::gpu::ColorAdjust::adjustBrightness(filter, brightness / 100.0);
    rt::gpu::ColorAdjust::adjustContrast(filter, contrast / 100.0);
    rt::gpu::ColorAdjust::adjustSaturation(filter, saturation / 100.0);
    rt::gpu::ColorAdjust::adjustHue(filter, hue / 180.0);
    gpuColorMatrix = filter;
  } else {
    bmdColorMatrix = KE_AdjustColor::getFilter(brightness, contrast, saturation, hue);
  }
}
