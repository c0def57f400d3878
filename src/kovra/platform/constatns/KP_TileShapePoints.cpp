/*
 * Turns the unit outlines of the shape table into pixel corners, as physics vectors, as pooled
 * points or as lines on a graphics object. Each method scales by cellSize, and a shape without
 * corners yields an empty list or no lines.
 */
#include "kovra/platform/constatns/KP_TileShapePoints.hpp"

#include "kovra/platform/data/KP_Point.hpp"
#include "runtime/display/Graphics.hpp"

std::vector<rt::physics::Vec2> KP_TileShapePoints::getPhysicShape(std::uint32_t shape, double cellSize) {
  std::vector<rt::physics::Vec2> points;
  // Fractions are kept here: with cells of 25, a corner at 0.5 lies at 12.5, where
  // getShapePoints() gives 12.
  for (const rt::Point& p : corners(shape)) points.push_back({p.x * cellSize, p.y * cellSize});
  return points;
}

std::vector<KP_Point*> KP_TileShapePoints::getShapePoints(std::uint32_t shape, double cellSize) {
  std::vector<KP_Point*> points;
  for (const rt::Point& p : corners(shape))
    points.push_back(KP_Point::create(p.x * cellSize, p.y * cellSize));
  return points;
}

void KP_TileShapePoints::drawTile(rt::Graphics& graphics, double cellSize, std::uint32_t shape) {
  const Corners outline = corners(shape);
  if (!outline.empty()) {
    graphics.moveTo(outline[0].x * cellSize, outline[0].y * cellSize);
    for (std::size_t i = 1; i < outline.size(); ++i)
      graphics.lineTo(outline[i].x * cellSize, outline[i].y * cellSize);
    graphics.lineTo(outline[0].x * cellSize, outline[0].y * cellSize);
  }
  graphics.endFill();
}
