#pragma once
#include <utility>
#include <vector>

#include "runtime/lang/NoDestroy.hpp"

// Emptied vectors whose storage is kept for the next owner: a level's objects are freed when it
// is cleared and made again when the next one opens, and each would allocate its lists anew.
template <class T>
class KP_SpareVectors {
 public:
  KP_SpareVectors() = delete;

  // Gives `vector` the storage of a spare one when it has none of its own yet.
  static void reuse(std::vector<T>& vector) {
    if (vector.capacity() > 0 || spares().empty()) return;
    vector.swap(spares().back());
    spares().pop_back();
  }
  // Empties `vector` and keeps its storage, when it has any, for a later reuse.
  static void keep(std::vector<T>&& vector) {
    if (vector.capacity() == 0) return;
    vector.clear();
    spares().push_back(std::move(vector));
  }

 private:
  static std::vector<std::vector<T>>& spares() {
    static rt::NoDestroy<std::vector<std::vector<T>>> kept;
    return *kept;
  }
};
