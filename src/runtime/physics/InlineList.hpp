#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace rt::physics::detail {

// A list that keeps up to N elements in place and only beyond that on the heap: most bodies have
// one shape. Empty slots hold `T{}`. The elements stay contiguous, in order.
template <class T, std::size_t N>
class InlineList {
 public:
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
      slots_[size_] = T{};
    }
  }

 private:
  bool spilled() const { return !spill_.empty(); }
  T* data() { return spilled() ? spill_.data() : slots_.data(); }
  const T* data() const { return spilled() ? spill_.data() : slots_.data(); }

  std::array<T, N> slots_{};
  std::vector<T> spill_;  // every element, once there were more than N
  std::size_t size_ = 0;
};

}  // namespace rt::physics::detail
