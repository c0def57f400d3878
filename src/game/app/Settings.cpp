/*
 * Derives the view port, the two scales and the scroll flags from the screen rectangle.
 * initViewPort() reads screenDPI, so that must be set beforehand, and cellSize() supplies the cell
 * on which gameScale and scrolling depend.
 */
#include "game/app/Settings.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

// A screen counts as a record when its width is the record's and its height is not 0.
bool countsAs(const rt::Rectangle& screen, const KP_ResolutionRecord& record) {
  return screen.width == record.width && screen.height != 0;
}

}  // namespace

int Settings::cellSize(double width, double height, double dpi) {
  const double pixelsPerCm = dpi / 2.54;
  const double widthCm = width / pixelsPerCm;
  const double heightCm = height / pixelsPerCm;
  // A screen wider than 20 cells at 1.8 per cm shares its width among the columns: 1024 at 132 dpi
  // gives ceil(51.2) = 52. On a narrower one the height cancels out and the cell follows the
  // density: 960 x 640 at 326 dpi gives 71, which the loop raises to 72.
  int cell = widthCm * CELLS_PER_CM > ROOM_COLS
                 ? static_cast<int>(std::ceil(width / ROOM_COLS))
                 : static_cast<int>(std::floor(height / (heightCm * CELLS_PER_CM) + 0.5));
  while (cell % 4 != 0) ++cell;
  return cell;
}

void Settings::initViewPort(const rt::Rectangle& screen) {
  const double w = screen.width, h = screen.height;
  menuScale = h / NATIVE_SIZE.height;
  viewPort = screen;
  viewPortCenter = {std::floor(w / 2 + 0.5), std::floor(h / 2 + 0.5)};
  const int cell = cellSize(w, h, screenDPI);
  // A 52 pixel cell is scale 1, as 52 * 15 = 780. A cell of 72 gives 1080 / 780, about 1.38, and
  // smaller cells stay at 1.
  gameScale = std::max(1.0, cell * ROOM_ROWS / ROOM_SIZE.height);
  scrollX = scrollY = false;
  // These two records never scroll, even where the division falls just short: 1024 / 52 is 19.7
  // columns, under 20.
  if (!countsAs(screen, KP_Resolutions::IPAD_RETINA) && !countsAs(screen, KP_Resolutions::IPAD)) {
    scrollX = w / cell < ROOM_COLS;
    scrollY = h / cell < ROOM_ROWS;
  }
  rt::DebugLog::write("menuScale: " + rt::numberToText(menuScale));
  rt::DebugLog::write("gameScale: " + rt::numberToText(gameScale));
}
