#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/data/KP_PointerList.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "runtime/lang/Numbers.hpp"

// The spatial index of the game objects that are off stage. The map area is cut into cells of
// the map options' objectsCellSize (one room in the game); each cell is a pointer list, and an
// off-stage object is filed in every cell its cached bounds touch. A pixel coordinate c lies in
// cell trunc(c / cell size), negatives counting as 0; a box covers the cells from its left/top
// edge's to its right/bottom edge's, both ends included.
class KP_ObjectsGrid {
 public:
  std::uint32_t cols = 0;
  std::uint32_t rows = 0;
  // Indexed [column][row]; empty before init and after clear.
  std::vector<std::vector<KP_PointerList>> objects;
  std::uint32_t cellWidth;
  std::uint32_t cellHeight;

  // The options must outlive the grid. A KP_Error when they give no objects cell of at least
  // one pixel each way.
  explicit KP_ObjectsGrid(const KP_MapOptions& mapOptions)
      : cellWidth(cellSide(mapOptions, true)),
        cellHeight(cellSide(mapOptions, false)),
        mapOptions_(&mapOptions) {}
  KP_ObjectsGrid(const KP_ObjectsGrid&) = delete;
  KP_ObjectsGrid& operator=(const KP_ObjectsGrid&) = delete;

  // A fresh table of empty cells for the map's area, replacing the old one. Pointers still in
  // the old cells are unlinked first; their objects keep them.
  void init(const KP_Map& map) {
    dropCells();
    const double width = double(map.cols) * mapOptions_->roomWidth;
    const double height = double(map.rows) * mapOptions_->roomHeight;
    cols = rt::toUint32(std::ceil(width / cellWidth));
    rows = rt::toUint32(std::ceil(height / cellHeight));
    objects.reserve(cols);
    for (std::uint32_t c = 0; c < cols; ++c) objects.emplace_back(rows);
    initialized_ = true;
  }

  // Destroys every filed object, in the order of getAllObjects(), then drops the cells. Objects
  // on stage are not filed here and live on. init() must run again before anything is filed.
  void clear() {
    for (KP_GameObject* object : getAllObjects())
      if (!object->destroyed()) object->destructor();
    dropCells();
    cols = 0;
    rows = 0;
    initialized_ = false;
  }

  bool initialized() const noexcept { return initialized_; }

  // Files the object under every covered cell by its current bounds (cells past the grid are
  // skipped). Pointers it holds already stay where they are: callers removePointers() and
  // updateBounds() first.
  void setObject(KP_GameObject* object) {
    if (!object) throw KP_Error("KP_ObjectsGrid.setObject: the object is null");
    if (!object->bounds) throw KP_Error("KP_ObjectsGrid.setObject: " + object->toString() + " has no bounds");
    if (!initialized_)
      throw KP_Error("KP_ObjectsGrid.setObject: the grid is not initialised (init(map) first)");
    const Range range = rangeOf(*object->bounds);
    for (std::int32_t c = range.firstCol; c <= range.lastCol; ++c)
      for (std::int32_t r = range.firstRow; r <= range.lastRow; ++r)
        objects[std::size_t(c)][std::size_t(r)].addItem(object->getPointer());
  }

  // Destroys, once each, every filed object of the cells that `bounds` covers whose origin (its
  // view's x and y) lies inside `bounds`, edges included. The bounds are handed over: they go
  // back to their free list.
  void removeObjectsFromBounds(KP_Bounds* bounds) {
    if (!bounds) throw KP_Error("KP_ObjectsGrid.removeObjectsFromBounds: the bounds are null");
    std::vector<KP_GameObject*> doomed;
    std::unordered_set<const KP_GameObject*> seen;
    const Range range = rangeOf(*bounds);
    for (std::int32_t c = range.firstCol; c <= range.lastCol; ++c)
      for (std::int32_t r = range.firstRow; r <= range.lastRow; ++r)
        for (KP_ObjectPointer* p = objects[std::size_t(c)][std::size_t(r)].firstItem; p; p = p->next)
          if (bounds->containsXY(p->object->x(), p->object->y()) && seen.insert(p->object).second)
            doomed.push_back(p->object);
    bounds->dispose();
    // Collected first: a destructor may destroy or file other objects of these cells.
    for (KP_GameObject* object : doomed)
      if (!object->destroyed()) object->destructor();
  }

  // Every filed object once, in the order first met: columns left to right, rows top to
  // bottom, each cell from its head.
  std::vector<KP_GameObject*> getAllObjects() const {
    std::vector<KP_GameObject*> all;
    std::unordered_set<const KP_GameObject*> seen;
    for (const auto& column : objects)
      for (const KP_PointerList& cell : column)
        for (KP_ObjectPointer* p = cell.firstItem; p; p = p->next)
          if (seen.insert(p->object).second) all.push_back(p->object);
    return all;
  }

  // None without a room; else the filed objects whose origin lies in the room.
  std::optional<std::vector<KP_GameObject*>> getObjectsFromRoom(const KP_Room* room) const {
    if (!room) return std::nullopt;
    std::vector<KP_GameObject*> inRoom;
    for (KP_GameObject* object : getAllObjects())
      if (rt::toUint32(object->x() / mapOptions_->roomWidth) == room->col &&
          rt::toUint32(object->y() / mapOptions_->roomHeight) == room->row)
        inRoom.push_back(object);
    return inRoom;
  }

  // The cell of a pixel coordinate along one axis: trunc(c / side), negatives 0.
  static std::int32_t cellOf(double coordinate, std::uint32_t side) {
    const std::int32_t cell = rt::toInt32(coordinate / side);
    return cell < 0 ? 0 : cell;
  }

 private:
  struct Range {
    std::int32_t firstCol, lastCol, firstRow, lastRow;
  };

  // The covered cells, clamped to the grid; empty (first past last) when none is inside.
  Range rangeOf(const KP_Bounds& box) const {
    Range range{cellOf(box.left, cellWidth), cellOf(box.right, cellWidth), cellOf(box.top, cellHeight),
                cellOf(box.bottom, cellHeight)};
    if (objects.empty()) return Range{0, -1, 0, -1};
    range.lastCol = std::min<std::int32_t>(range.lastCol, std::int32_t(cols) - 1);
    range.lastRow = std::min<std::int32_t>(range.lastRow, std::int32_t(rows) - 1);
    return range;
  }

  void dropCells() {
    for (auto& column : objects)
      for (KP_PointerList& cell : column) cell.removeAll();
    objects.clear();
  }

  static std::uint32_t cellSide(const KP_MapOptions& options, bool across) {
    if (!options.objectsCellSize) throw KP_Error("KP_ObjectsGrid: the map options give no objectsCellSize");
    const double side = across ? options.objectsCellSize->width : options.objectsCellSize->height;
    const std::uint32_t whole = rt::toUint32(side);
    if (!(side >= 1) || whole == 0)
      throw KP_Error("KP_ObjectsGrid: objectsCellSize " + options.objectsCellSize->toString() +
                     " is not at least one pixel each way");
    return whole;
  }

  const KP_MapOptions* mapOptions_;
  bool initialized_ = false;
};
