#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class KP_Tile;

// A room's cells, column by column in one block: grid[col][row] is the head of the cell's tile
// list. A pooled room refilled for the next level reuses the block.
class KP_TileGrid {
 public:
  using Column = std::span<KP_Tile*>;
  using ConstColumn = std::span<KP_Tile* const>;

  // cols columns of rows empty cells.
  void assign(std::size_t cols, std::size_t rows) {
    cols_ = cols;
    rows_ = rows;
    cells_.assign(cols * rows, nullptr);
  }
  void clear() noexcept {
    cols_ = rows_ = 0;
    cells_.clear();
  }

  // The number of columns.
  std::size_t size() const noexcept { return cols_; }
  bool empty() const noexcept { return cols_ == 0; }
  Column operator[](std::size_t col) noexcept { return {cells_.data() + col * rows_, rows_}; }
  // Calls visit(head) with the head of every cell that holds a tile, column by column. Most
  // cells are empty, and a search passes over them faster than a loop turn for each.
  template <class Visit>
  void forEachTakenCell(Visit&& visit) const {
    constexpr auto taken = [](const KP_Tile* head) { return head != nullptr; };
    const auto end = cells_.end();
    for (auto at = std::find_if(cells_.begin(), end, taken); at != end; at = std::find_if(at + 1, end, taken))
      visit(*at);
  }
  ConstColumn operator[](std::size_t col) const noexcept { return {cells_.data() + col * rows_, rows_}; }

  template <class Grid, class Span>
  class ColumnIterator {
   public:
    ColumnIterator(Grid* grid, std::size_t col) : grid_(grid), col_(col) {}
    Span operator*() const noexcept { return (*grid_)[col_]; }
    ColumnIterator& operator++() noexcept {
      ++col_;
      return *this;
    }
    bool operator==(const ColumnIterator& other) const noexcept { return col_ == other.col_; }

   private:
    Grid* grid_;
    std::size_t col_;
  };
  using iterator = ColumnIterator<KP_TileGrid, Column>;
  using const_iterator = ColumnIterator<const KP_TileGrid, ConstColumn>;

  iterator begin() noexcept { return {this, 0}; }
  iterator end() noexcept { return {this, cols_}; }
  const_iterator begin() const noexcept { return {this, 0}; }
  const_iterator end() const noexcept { return {this, cols_}; }

 private:
  std::size_t cols_ = 0;
  std::size_t rows_ = 0;
  std::vector<KP_Tile*> cells_;
};
