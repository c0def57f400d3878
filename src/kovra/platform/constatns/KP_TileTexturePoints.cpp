/*
 * Looks up a shape's unit-cell corners and scales them: RV1 (2) at cell size 40 gives (0, 0), (20,
 * 0), (0, 40), (20, 40).
 */
#include "kovra/platform/constatns/KP_TileTexturePoints.hpp"

#include "kovra/platform/constatns/KP_TileShapeType.hpp"

std::vector<rt::Point> KP_TileTexturePoints::getShapePoints(std::uint32_t shape, double cellSize) {
  if (shape == static_cast<std::uint32_t>(KP_TileShapeType::ADV_RC)) shape = KP_TileShapeType::RC1;
  std::vector<rt::Point> points;
  if (shape >= POINTS.size()) return points;
  for (const rt::Point& p : POINTS[shape]) points.push_back({p.x * cellSize, p.y * cellSize});
  return points;
}
