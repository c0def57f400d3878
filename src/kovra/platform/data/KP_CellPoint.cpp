/*
 * Holds a column and a row, recycled through a shared pool.
 */
#include "kovra/platform/data/KP_CellPoint.hpp"

#include <algorithm>

#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {
// Truncates first, then clamps: 2.9 gives 2 and -3.7 gives 0.
std::int32_t notNegative(double value) { return std::max<std::int32_t>(rt::toInt32(value), 0); }
}  // namespace

KP_CellPoint::KP_CellPoint(double col, double row) : col(notNegative(col)), row(notNegative(row)) {}

KP_CellPoint& KP_CellPoint::operator=(const KP_CellPoint& other) {
  // Copies negative values as they are, unlike the copy constructor, which clamps them.
  col = other.col;
  row = other.row;
  return *this;
}

rt::FreeList<KP_CellPoint>& KP_CellPoint::pool() {
  static rt::NoDestroy<rt::FreeList<KP_CellPoint>> list;
  return *list;
}

KP_CellPoint* KP_CellPoint::create(double col, double row) {
  KP_CellPoint* cell = pool().pop();
  // A new cell gets its values from the constructor; a reused one still has its old values, so
  // setValues must overwrite them.
  if (!cell) return pool().make(col, row);
  cell->setValues(col, row);
  return cell;
}

void KP_CellPoint::setValues(double col, double row) {
  this->col = notNegative(col);
  this->row = notNegative(row);
}

void KP_CellPoint::setCell(double col, double row) {
  this->col = rt::toInt32(col);
  this->row = rt::toInt32(row);
}

// After setCell(-1, 2) the clone is (0, 2), so isEqual with the source is false.
KP_CellPoint* KP_CellPoint::clone() const { return create(col, row); }

void KP_CellPoint::dispose() { pool().push(this); }

std::string KP_CellPoint::toString() const {
  return "KP_Cell [" + rt::numberToText(col) + ", " + rt::numberToText(row) + "]";
}
