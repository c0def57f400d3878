#pragma once
#include <cstdint>
#include <string>

#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/Object.hpp"

// An inclusive block of grid cells, with limits that only setColsRange and setRowsRange apply,
// and a class-wide free list. Reals are truncated toward zero on store.
class KP_CellBounds : public rt::Object, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.data::KP_CellBounds", rt::Object)
 public:
  std::int32_t firstCol = 0;
  std::int32_t lastCol = 0;
  std::int32_t firstRow = 0;
  std::int32_t lastRow = 0;
  std::int32_t minCol = 0;
  std::int32_t minRow = 0;
  std::int32_t maxCol = 0;
  std::int32_t maxRow = 0;

  // Sets the four range fields only; the limits stay 0.
  explicit KP_CellBounds(double firstCol = 0, double lastCol = 0, double firstRow = 0, double lastRow = 0);
  // Copies the values only: a copy never belongs to the free list.
  KP_CellBounds(const KP_CellBounds& other);
  KP_CellBounds& operator=(const KP_CellBounds& other);

  static rt::FreeList<KP_CellBounds>& pool();
  // Pops the free list or makes a new one, then reset(). The free list owns it.
  static KP_CellBounds* create();

  // Ranges and minimums 0, maximums 2147483647 (the largest signed 32-bit value).
  void reset();
  // Compares the four range fields; the limits are not compared.
  bool isEqual(const KP_CellBounds& bounds) const;
  // Both ends of each range included. The arguments are unsigned cell indexes.
  bool cellInBounds(double col, double row) const;
  void setColsRange(double firstCol, double lastCol);
  void setRowsRange(double firstRow, double lastRow);
  // Back onto the free list with its values kept until the next create(); a second return
  // changes nothing.
  void dispose();

  // "KP_CellBounds[firstCol:firstRow, lastCol:lastRow]"
  std::string toString() const override;
};
