#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "kovra/platform/map/composer/KP_PointStore.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Vec2.hpp"

class KP_MapOptions;
class KP_Room;
class KP_SimpleTileMaterial;
class KP_Tile;
namespace rt::physics {
class Body;
}

namespace kovra::composer {
class KP_Cell;
class KP_Point;
class KP_Polygon;
class KP_Side;
}  // namespace kovra::composer

// Builds the physics of one room: for each material with physics, merges the room's tiles with
// a shape into outline polygons across the facing sides of neighbouring cells, and makes one
// body per outline, which every tile of the outline points at. The room keeps the bodies; none
// is put into a physics space.
class KP_ShapeComposer {
 public:
  using Outline = std::vector<rt::physics::Vec2>;

  // Reached through instance(); a second composer would only hold a second scratch state.
  KP_ShapeComposer() = default;
  KP_ShapeComposer(const KP_ShapeComposer&) = delete;
  KP_ShapeComposer& operator=(const KP_ShapeComposer&) = delete;

  static KP_ShapeComposer& instance();
  // One outline per polygon made, in room-local pixels and ring order. With debugMode no body
  // is made and no tile changes.
  static std::vector<Outline> compose(KP_Room& room, const KP_MapOptions& mapOptions, bool debugMode = false);
  // The bodies compose makes, for a caller that has no use for the outlines.
  static void composeBodies(KP_Room& room, const KP_MapOptions& mapOptions);

  std::vector<Outline> composeRoom(KP_Room& room, const KP_MapOptions& mapOptions, bool debugMode);

  bool debugMode = false;
  rt::Point roomPosition;
  std::uint32_t cols = 0;
  std::uint32_t rows = 0;

 private:
  using Cell = kovra::composer::KP_Cell;
  using Point = kovra::composer::KP_Point;
  using Polygon = kovra::composer::KP_Polygon;
  using Side = kovra::composer::KP_Side;

  static constexpr std::string_view TOP = "top";
  static constexpr std::string_view BOTTOM = "bottom";
  static constexpr std::string_view LEFT = "left";
  static constexpr std::string_view RIGHT = "right";

  // The facing sides' points, cell side's start and end and neighbour side's start and end,
  // and what a splice of them changed at each end, for its undo.
  struct Splice {
    Point* cs;
    Point* ce;
    Point* ns;
    Point* ne;
    bool firstHandled = false;
    bool firstMerged = false;
    bool secondHandled = false;
    bool secondMerged = false;
  };

  void composeInto(KP_Room& room, const KP_MapOptions& mapOptions, bool debug,
                   std::vector<Outline>* outlines);
  std::size_t groupTilesByMaterial(KP_Room& room);
  void createCells(const std::vector<KP_Tile*>& tiles);
  void linkageCells();
  void createPolygons(std::vector<Polygon*>& polygons);
  void addCellToPolygon(Cell* cell, Cell* prevCell);
  void joinSides(Cell* cell, Side*& cellSide, Cell* neighbour, Side*& neighbourSide, bool vertical,
                 std::vector<Cell*>& queue);
  void join(Splice& splice, Side& neighbourSide, bool vertical, Polygon& polygon);
  void undo(const Splice& splice, Side& neighbourSide);
  static bool equalSides(const Splice& sides, bool vertical);
  static bool enableUnionPoints(const Point& pointA, const Point& pointB, bool vertical);
  // A ring point the outline keeps its shape without.
  static bool isRedundant(const Point& before, const Point& p, const Point& after);
  void simplifyPolygons(const std::vector<Polygon*>& polygons);
  void createPhysicPolygons(const std::vector<Polygon*>& polygons, double cellSize,
                            std::vector<Outline>* outlines);
  void readOutline(const Polygon& polygon, double cellSize);  // into outline_, in pixels
  std::unique_ptr<rt::physics::Body> getPhysicBody(const Outline& points,
                                                   const KP_SimpleTileMaterial& material);
  void clearCells();
  void releaseScratch(std::vector<Polygon*>& polygons);
  std::size_t walkLimit() const;

  KP_Room* room_ = nullptr;
  std::size_t cellIndex(std::uint32_t col, std::uint32_t row) const { return std::size_t(col) * rows + row; }
  Cell* cellAt(std::uint32_t col, std::uint32_t row) const { return cells_[cellIndex(col, row)]; }

  std::vector<Cell*> cells_;               // column by column; kept between passes, so it is made once
  std::vector<std::size_t> madeCells_;     // the places of this pass's cells, in the order made
  std::vector<Cell*> queue_;               // cells met and not yet walked, one slice per walk level
  kovra::composer::KP_PointStore points_;  // every ring point of the current pass, dropped at its end
  // A room's tiles by material, and one material's polygons; kept between calls.
  std::vector<std::pair<KP_SimpleTileMaterial*, std::vector<KP_Tile*>>> byMaterial_;
  std::vector<Polygon*> polygons_;
  // One polygon's outline, its convex pieces and their shapes on their way into its body.
  Outline outline_;
  std::vector<Outline> pieces_;
  std::vector<std::unique_ptr<rt::physics::Shape>> shapes_;
};
