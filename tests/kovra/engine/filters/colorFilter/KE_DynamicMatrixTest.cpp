/*
 * Exercises a matrix of doubles sized at run time, along with the colour matrix built on it: cell
 * access, multiplication from either side, cellwise arithmetic and the refusal of operands that do
 * not fit. make and rowsOf translate between nested vectors and the matrix, so whole contents can
 * be compared at once. Operations report refusal by returning false, and the cells must then be as
 * they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kovra/engine/filters/colorFilter/KE_ColorMatrix.hpp"
#include "kovra/engine/filters/colorFilter/KE_DynamicMatrix.hpp"

namespace {

using Rows = std::vector<std::vector<double>>;

// The width comes from the first row, so there must be at least one row and the others must be as
// long. The constructor takes width before height, while SetValue takes row before column.
KE_DynamicMatrix make(const Rows& rows) {
  KE_DynamicMatrix m(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int r = 0; r < m.GetHeight(); ++r)
    for (int c = 0; c < m.GetWidth(); ++c) m.SetValue(r, c, rows[r][c]);
  return m;
}

Rows rowsOf(const KE_DynamicMatrix& m) {
  Rows rows(m.GetHeight(), std::vector<double>(m.GetWidth()));
  for (int r = 0; r < m.GetHeight(); ++r)
    for (int c = 0; c < m.GetWidth(); ++c) rows[r][c] = m.GetValue(r, c);
  return rows;
}

TEST(KE_DynamicMatrix, ReadsOutsideGiveZeroAndWritesOutsideAreIgnored) {
  KE_DynamicMatrix m(3, 2);
  EXPECT_EQ(m.GetWidth(), 3);
  EXPECT_EQ(m.GetHeight(), 2);
  EXPECT_EQ(rowsOf(m), (Rows{{0, 0, 0}, {0, 0, 0}}));
  // Positions one step past each edge of 2 rows by 3 columns. The whole matrix is compared
  // afterwards, so a write that landed in another cell would show.
  for (auto [row, col] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 3}}) {
    m.SetValue(row, col, 9);
    EXPECT_EQ(m.GetValue(row, col), 0);
  }
  EXPECT_EQ(rowsOf(m), (Rows{{0, 0, 0}, {0, 0, 0}}));
  // The 4 lies off the diagonal, so LoadIdentity has to clear old values as well as set the ones.
  m.SetValue(1, 2, 4);
  m.LoadIdentity();
  EXPECT_EQ(rowsOf(m), (Rows{{1, 0, 0}, {0, 1, 0}}));
  m.LoadZeros();
  EXPECT_EQ(rowsOf(m), (Rows{{0, 0, 0}, {0, 0, 0}}));
}

TEST(KE_DynamicMatrix, MultiplyPrependsOrAppends) {
  const KE_DynamicMatrix b = make({{1, 2, 3}, {4, 5, 6}});  // 2 rows, 3 columns

  KE_DynamicMatrix prepended = make({{1, 0}, {0, 1}, {1, 1}});  // 3 rows, 2 columns
  ASSERT_TRUE(prepended.Multiply(&b));                          // b × this
  // The first row is 1 + 3 = 4 and 2 + 3 = 5. The product has b's 2 rows and this matrix's 2
  // columns, so the matrix changes shape from 3 × 2 to 2 × 2.
  EXPECT_EQ(rowsOf(prepended), (Rows{{4, 5}, {10, 11}}));

  KE_DynamicMatrix appended = make({{1, 0}, {0, 1}, {1, 1}});
  ASSERT_TRUE(appended.Multiply(&b, KE_DynamicMatrix::MATRIX_ORDER_APPEND));  // this × b
  EXPECT_EQ(rowsOf(appended), (Rows{{1, 2, 3}, {4, 5, 6}, {5, 7, 9}}));

  KE_DynamicMatrix self = make({{1, 2}, {3, 4}});
  // Operand and target are the same object: the first cell is 1 × 1 + 2 × 3 = 7, and the old
  // values must stay readable until the last cell is computed.
  ASSERT_TRUE(self.Multiply(&self));
  EXPECT_EQ(rowsOf(self), (Rows{{7, 10}, {15, 22}}));
}

TEST(KE_DynamicMatrix, RefusedOperationsChangeNothing) {
  KE_ColorMatrix five;
  // A value off the diagonal makes the contents distinct, so a refused call that reset the matrix
  // would show against the snapshot.
  five.SetValue(0, 4, 7);
  const Rows before = rowsOf(five);
  const KE_DynamicMatrix three = make({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  const KE_DynamicMatrix wide = make({{1, 2, 3, 4, 5}});  // 1 row: chains only when appended
  const KE_DynamicMatrix empty(0, 5);

  EXPECT_FALSE(five.Multiply(&three));
  EXPECT_FALSE(five.Multiply(&three, KE_DynamicMatrix::MATRIX_ORDER_APPEND));
  EXPECT_FALSE(five.Multiply(&wide, KE_DynamicMatrix::MATRIX_ORDER_APPEND));
  EXPECT_FALSE(five.Multiply(nullptr));
  EXPECT_FALSE(five.Multiply(&empty));
  EXPECT_FALSE(five.Multiply(&five, 2));
  EXPECT_FALSE(five.Add(&three));
  EXPECT_FALSE(five.Add(nullptr));
  EXPECT_EQ(rowsOf(five), before);
}

TEST(KE_DynamicMatrix, NumberAndCellwiseArithmetic) {
  KE_DynamicMatrix m = make({{1, 2}, {3, 4}});
  ASSERT_TRUE(m.MultiplyNumber(-2));
  const KE_DynamicMatrix other = make({{10, 10}, {10, 10}});
  ASSERT_TRUE(m.Add(&other));
  // The first cell is 1 × -2 + 10 = 8.
  EXPECT_EQ(rowsOf(m), (Rows{{8, 6}, {4, 2}}));
}

// A matrix without cells refuses everything.
struct EmptiedColorMatrix : KE_ColorMatrix {
  // The base constructor has already run here, so the object begins as a normal colour matrix and
  // then loses its cells.
  EmptiedColorMatrix() { Destroy(); }
};

TEST(KE_DynamicMatrix, WithoutCellsEverythingIsRefused) {
  for (auto [width, height] : {std::pair{0, 3}, {3, 0}, {-1, -1}}) {
    KE_DynamicMatrix m(width, height);
    const KE_DynamicMatrix other(3, 3);
    m.SetValue(0, 0, 5);
    m.LoadIdentity();
    EXPECT_EQ(m.GetValue(0, 0), 0);
    EXPECT_FALSE(m.Multiply(&other));
    EXPECT_FALSE(m.MultiplyNumber(2));
    EXPECT_FALSE(m.Add(&other));
  }
  EmptiedColorMatrix emptied;
  // The setters return nothing to check, so the reads below show that they brought no cells back.
  emptied.SetBrightnessMatrix(20);
  emptied.SetHueMatrix(1);
  EXPECT_EQ(emptied.GetValue(0, 4), 0);
  EXPECT_FALSE(emptied.GetFlatArray().has_value());
}

}  // namespace
