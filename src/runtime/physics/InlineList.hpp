#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace rt::physics::detail {

// A list that keeps up to N elements in place and only beyond that on the heap: most bodies have
// one shape. The elements stay contiguous, in order.
template <class T, std::size_t N>
class InlineList {
 public:
  InlineList() = default;  // empty slots hold `T{}`
  // Empty slots hold copies of `blank`, for a T whose default value is not free to make.
  explicit InlineList(const T& blank) : slots_(filledWith(blank, std::make_index_sequence<N>())) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  std::span<const T> view() const { return {data(), size_}; }

  void push_back(T value) {
    if (!spilled() && size_ < N) {
      slots_[size_++] = std::move(value);
      return;
    }
    if (!spilled()) {
      spill_.reserve(2 * N);
      for (T& slot : slots_) spill_.push_back(std::move(slot));
    }
    spill_.push_back(std::move(value));
    ++size_;
  }

  void erase(T* position) {
    std::move(position + 1, end(), position);
    --size_;
    if (spilled()) {
      spill_.pop_back();
    } else {
      [[maybe_unused]] const T dropped = std::move(slots_[size_]);  // an owner lets go at once
    }
  }

 private:
  template <std::size_t... I>
  static std::array<T, N> filledWith(const T& blank, std::index_sequence<I...>) {
    return {{((void)I, blank)...}};
  }
  bool spilled() const { return !spill_.empty(); }
  T* data() { return spilled() ? spill_.data() : slots_.data(); }
  const T* data() const { return spilled() ? spill_.data() : slots_.data(); }

  std::array<T, N> slots_{};
  std::vector<T> spill_;  // every element, once there were more than N
  std::size_t size_ = 0;
};

}  // namespace rt::physics::detail
