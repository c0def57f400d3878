#include "kovra/platform/objects/KP_ObjectMemory.hpp"

#include <sanitizer/asan_interface.h>

#include <new>
#include <vector>

#include "runtime/lang/NoDestroy.hpp"

namespace {

struct Shelf {
  std::size_t size;
  std::vector<void*> blocks;
};

// A level has a handful of object classes, so a short list beats a map.
std::vector<Shelf>& shelves() {
  static rt::NoDestroy<std::vector<Shelf>> all;
  return *all;
}

Shelf* shelfOf(std::size_t size) noexcept {
  for (Shelf& shelf : shelves())
    if (shelf.size == size) return &shelf;
  return nullptr;
}

}  // namespace

void* KP_ObjectMemory::take(std::size_t size) {
  Shelf* shelf = shelfOf(size);
  if (!shelf || shelf->blocks.empty()) return ::operator new(size);
  void* block = shelf->blocks.back();
  shelf->blocks.pop_back();
  ASAN_UNPOISON_MEMORY_REGION(block, size);
  return block;
}

void KP_ObjectMemory::give(void* block, std::size_t size) noexcept {
  if (!block) return;
  try {
    Shelf* shelf = shelfOf(size);
    if (!shelf) shelf = &shelves().emplace_back(Shelf{size, {}});
    shelf->blocks.push_back(block);
  } catch (...) {
    ::operator delete(block, size);  // no room to keep it: the heap takes it back
    return;
  }
  // A freed object stays unreadable under the address sanitizer until its block is taken again.
  ASAN_POISON_MEMORY_REGION(block, size);
}
