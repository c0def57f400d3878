#pragma once
#include <vector>

// A dense matrix of reals, row by row. A matrix made with a width or height below 1 has no cells
// and refuses every operation: reads give 0, writes are ignored, operations return false.
class KE_DynamicMatrix {
 public:
  static constexpr int MATRIX_ORDER_PREPEND = 0;
  static constexpr int MATRIX_ORDER_APPEND = 1;

  KE_DynamicMatrix(int width, int height) { Create(width, height); }
  virtual ~KE_DynamicMatrix() = default;

  int GetWidth() const noexcept { return m_width; }
  int GetHeight() const noexcept { return m_height; }
  double GetValue(int row, int col) const noexcept;
  void SetValue(int row, int col, double value) noexcept;

  void LoadIdentity() noexcept;
  void LoadZeros() noexcept;
  // Prepend: this becomes other × this (needs this height = other width). Append: this becomes
  // this × other (needs this width = other height). False, and no change, when the sizes do not
  // chain, either matrix has no cells, other is null or the order is neither of the two.
  bool Multiply(const KE_DynamicMatrix* other, int order = MATRIX_ORDER_PREPEND);
  bool MultiplyNumber(double value) noexcept;
  // Cell by cell; false, and no change, unless both have cells of the same sizes.
  bool Add(const KE_DynamicMatrix* other) noexcept;

 protected:
  void Create(int width, int height);
  void Destroy() noexcept { m_matrix.clear(); }
  bool hasCells() const noexcept { return !m_matrix.empty(); }
  bool contains(int row, int col) const noexcept {
    return hasCells() && row >= 0 && row < m_height && col >= 0 && col < m_width;
  }

  int m_width = 0;
  int m_height = 0;
  std::vector<double> m_matrix;
};
