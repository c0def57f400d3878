#pragma once
#include <span>
#include <vector>

#include "runtime/physics/Vec2.hpp"

namespace rt::physics {

// Cuts a simple polygon (either winding; an outline that touches itself along a seam or at a
// point is fine) into convex pieces of three or four corners that cover it exactly: horizontal
// strips between the heights of its corners, stacked into taller pieces where the result stays
// convex. Each piece runs clockwise on screen (y down). Pieces come top to bottom, then left to
// right. Throws rt::Error for fewer than 3 points or points that are not finite.
std::vector<std::vector<Vec2>> decomposeConvex(std::span<const Vec2> outline);
// The same pieces into `pieces`, emptied first: a caller cutting many outlines keeps one list.
void decomposeConvex(std::span<const Vec2> outline, std::vector<std::vector<Vec2>>& pieces);

}  // namespace rt::physics
