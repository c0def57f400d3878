#pragma once
#include <cstdint>
#include <string>

#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/Object.hpp"

// A grid cell (column and row) with a class-wide free list. Reals are truncated toward zero;
// the constructor, create, setValues and clone then turn negative values into 0, setCell and
// direct stores do not.
class KP_CellPoint : public rt::Object, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.data::KP_CellPoint", rt::Object)
 public:
  std::int32_t col = 0;
  std::int32_t row = 0;

  KP_CellPoint(double col, double row);
  // Copies the values only: a copy never belongs to the free list.
  KP_CellPoint(const KP_CellPoint& other) : KP_CellPoint(other.col, other.row) {}
  KP_CellPoint& operator=(const KP_CellPoint& other);

  static rt::FreeList<KP_CellPoint>& pool();
  // Pops the free list or makes a new cell point; the free list owns it.
  static KP_CellPoint* create(double col, double row);

  void setValues(double col, double row);
  void setCell(double col, double row);
  // A cell point of the same column and row, from the free list.
  KP_CellPoint* clone() const;
  bool isEqual(const KP_CellPoint& cell) const { return col == cell.col && row == cell.row; }
  // Back onto the free list with its values kept; a second return changes nothing.
  void dispose();

  // "KP_Cell [col, row]"
  std::string toString() const override;
};
