#pragma once
#include <cstddef>

// The memory of freed game objects, kept by size for the next objects of that size: every level
// makes its objects again, mostly of the same few classes, and the heap is slow at handing out
// a few hundred blocks of that size at once. Blocks are kept for the run, as the pools keep
// their instances.
class KP_ObjectMemory {
 public:
  KP_ObjectMemory() = delete;

  // A block of `size` bytes: the one of that size given back last, or a new one from the heap.
  static void* take(std::size_t size);
  // Keeps the block for the next take of the same size.
  static void give(void* block, std::size_t size) noexcept;
};
