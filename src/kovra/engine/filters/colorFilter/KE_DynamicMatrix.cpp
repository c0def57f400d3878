/*
 * Keeps the cells in one vector, row r and column c at r * width + c, and does the matrix
 * arithmetic on it. An empty vector marks a matrix without cells, whatever the stored sizes say,
 * so the operations test the vector and not the sizes. Multiply can change the height or width;
 * Add and MultiplyNumber work in place.
 */
#include "kovra/engine/filters/colorFilter/KE_DynamicMatrix.hpp"

#include <algorithm>
#include <cstddef>

namespace {

// rows × cols product of a (rows × inner) and b (inner × cols), both row by row.
std::vector<double> product(const std::vector<double>& a, const std::vector<double>& b, int rows, int inner,
                            int cols) {
  std::vector<double> out(static_cast<std::size_t>(rows) * cols, 0.0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      double sum = 0;
      for (int k = 0; k < inner; ++k) sum += a[r * inner + k] * b[k * cols + c];
      out[r * cols + c] = sum;
    }
  return out;
}

}  // namespace

void KE_DynamicMatrix::Create(int width, int height) {
  m_matrix.clear();
  // A refused size leaves m_width and m_height as they were; with the cells gone, hasCells() still
  // blocks access.
  if (width < 1 || height < 1) return;
  m_width = width;
  m_height = height;
  m_matrix.assign(static_cast<std::size_t>(width) * height, 0.0);
}

double KE_DynamicMatrix::GetValue(int row, int col) const noexcept {
  return contains(row, col) ? m_matrix[row * m_width + col] : 0;
}

void KE_DynamicMatrix::SetValue(int row, int col, double value) noexcept {
  if (contains(row, col)) m_matrix[row * m_width + col] = value;
}

void KE_DynamicMatrix::LoadIdentity() noexcept {
  for (int r = 0; r < m_height && hasCells(); ++r)
    for (int c = 0; c < m_width; ++c) m_matrix[r * m_width + c] = r == c ? 1 : 0;
}

void KE_DynamicMatrix::LoadZeros() noexcept { std::fill(m_matrix.begin(), m_matrix.end(), 0.0); }

bool KE_DynamicMatrix::Multiply(const KE_DynamicMatrix* other, int order) {
  if (!hasCells() || other == nullptr || !other->hasCells()) return false;
  if (order == MATRIX_ORDER_PREPEND) {
    if (m_height != other->m_width) return false;
    // The product is a new vector, so other may be this very matrix. m_height is the inner size
    // here and may change only afterwards: 4 high × 3 wide times 3 high × 2 wide gives 4 high × 2
    // wide.
    m_matrix = product(other->m_matrix, m_matrix, other->m_height, m_height, m_width);
    m_height = other->m_height;
    return true;
  }
  if (order == MATRIX_ORDER_APPEND) {
    if (m_width != other->m_height) return false;
    m_matrix = product(m_matrix, other->m_matrix, m_height, m_width, other->m_width);
    m_width = other->m_width;
    return true;
  }
  return false;
}

bool KE_DynamicMatrix::MultiplyNumber(double value) noexcept {
  if (!hasCells()) return false;
  for (double& cell : m_matrix) cell *= value;
  return true;
}

bool KE_DynamicMatrix::Add(const KE_DynamicMatrix* other) noexcept {
  if (!hasCells() || other == nullptr || !other->hasCells()) return false;
  // Equal cell counts would not do: 2 × 3 and 3 × 2 both have six cells.
  if (m_width != other->m_width || m_height != other->m_height) return false;
  for (std::size_t i = 0; i < m_matrix.size(); ++i) m_matrix[i] += other->m_matrix[i];
  return true;
}
