/*
 * Describes a block of grid cells and tests cells against it. The range setters clip to the stored
 * limits, while the constructor and direct writes to the fields do not. Pooled blocks are reset
 * when taken, not when returned.
 */
#include "kovra/platform/data/KP_CellBounds.hpp"

#include <algorithm>
#include <limits>

#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

KP_CellBounds::KP_CellBounds(double firstCol, double lastCol, double firstRow, double lastRow)
    : firstCol(rt::toInt32(firstCol)),
      lastCol(rt::toInt32(lastCol)),
      firstRow(rt::toInt32(firstRow)),
      lastRow(rt::toInt32(lastRow)) {}

KP_CellBounds::KP_CellBounds(const KP_CellBounds& other) : rt::Object(), rt::Pooled() { *this = other; }

KP_CellBounds& KP_CellBounds::operator=(const KP_CellBounds& other) {
  firstCol = other.firstCol;
  lastCol = other.lastCol;
  firstRow = other.firstRow;
  lastRow = other.lastRow;
  minCol = other.minCol;
  minRow = other.minRow;
  maxCol = other.maxCol;
  maxRow = other.maxRow;
  return *this;
}

rt::FreeList<KP_CellBounds>& KP_CellBounds::pool() {
  static rt::NoDestroy<rt::FreeList<KP_CellBounds>> list;
  return *list;
}

KP_CellBounds* KP_CellBounds::create() {
  KP_CellBounds* bounds = pool().take();
  // Needed on both paths: a reused block still has its old values, and a new one has maximums of
  // 0, which would clip every positive last column or row to 0.
  bounds->reset();
  return bounds;
}

void KP_CellBounds::reset() {
  firstCol = lastCol = firstRow = lastRow = 0;
  minCol = minRow = 0;
  maxCol = maxRow = std::numeric_limits<std::int32_t>::max();
}

bool KP_CellBounds::isEqual(const KP_CellBounds& bounds) const {
  return firstCol == bounds.firstCol && lastCol == bounds.lastCol && firstRow == bounds.firstRow &&
         lastRow == bounds.lastRow;
}

bool KP_CellBounds::cellInBounds(double col, double row) const {
  // Compared as numbers: an unsigned index above the signed range is beyond every last column.
  const std::int64_t atCol = rt::toUint32(col);
  const std::int64_t atRow = rt::toUint32(row);
  // The 64-bit copies keep the comparison signed: 3000000000 stays above any lastCol, and a
  // negative firstCol stays below atCol.
  return firstCol <= atCol && atCol <= lastCol && firstRow <= atRow && atRow <= lastRow;
}

void KP_CellBounds::setColsRange(double firstCol, double lastCol) {
  // Each end is clipped on one side only. With limits 0 to 9, (-2, 5) gives 0 to 5, but (12, 15)
  // gives 12 to 9, an empty range that no cell matches.
  this->firstCol = std::max(rt::toInt32(firstCol), minCol);
  this->lastCol = std::min(rt::toInt32(lastCol), maxCol);
}

void KP_CellBounds::setRowsRange(double firstRow, double lastRow) {
  this->firstRow = std::max(rt::toInt32(firstRow), minRow);
  this->lastRow = std::min(rt::toInt32(lastRow), maxRow);
}

void KP_CellBounds::dispose() { pool().push(this); }

std::string KP_CellBounds::toString() const {
  return "KP_CellBounds[" + rt::numberToText(firstCol) + ":" + rt::numberToText(firstRow) + ", " +
         rt::numberToText(lastCol) + ":" + rt::numberToText(lastRow) + "]";
}
