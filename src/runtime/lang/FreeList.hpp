#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

// Marks a class whose instances live in a FreeList. The list owns every instance it ever
// made and never frees one while the program runs, so a stale pointer reaches a reset object,
// never freed memory.
class Pooled {
 public:
  Pooled() = default;
  // A copy is a new object that no free list made: the flags stay with the original.
  Pooled(const Pooled&) noexcept {}
  Pooled& operator=(const Pooled&) noexcept { return *this; }
  bool inFreeList() const noexcept { return inFreeList_; }

 private:
  template <class>
  friend class FreeList;
  bool inFreeList_ = false;
  bool fromFreeList_ = false;
};

// A class-wide stack of reusable instances: the one returned last is handed out first.
// Returning is idempotent, so an object returned twice is still handed to one taker only.
template <class T>
class FreeList {
 public:
  // Pops the top instance, or nullptr when the list is empty.
  T* pop() noexcept {
    if (free_.empty()) return nullptr;
    T* obj = free_.back();
    free_.pop_back();
    obj->Pooled::inFreeList_ = false;
    return obj;
  }

  // Makes a new instance that the list owns; it is out of the list until pushed.
  template <class... Args>
  T* make(Args&&... args) {
    owned_.push_back(std::unique_ptr<T>(new T(std::forward<Args>(args)...)));
    T* obj = owned_.back().get();
    obj->Pooled::fromFreeList_ = true;
    return obj;
  }

  // Pops, or makes one with `args` when the list is empty.
  template <class... Args>
  T* take(Args&&... args) {
    if (T* obj = pop()) return obj;
    return make(std::forward<Args>(args)...);
  }

  // Pushes an instance this list made. A second push, or an object the list did not make
  // (one on the stack or owned elsewhere), is ignored.
  void push(T* obj) {
    if (!obj || obj->Pooled::inFreeList_ || !obj->Pooled::fromFreeList_) return;
    obj->Pooled::inFreeList_ = true;
    free_.push_back(obj);
  }

  std::size_t size() const noexcept { return free_.size(); }
  bool empty() const noexcept { return free_.empty(); }
  std::size_t madeCount() const noexcept { return owned_.size(); }
  T* top() const noexcept { return free_.empty() ? nullptr : free_.back(); }

 private:
  std::vector<std::unique_ptr<T>> owned_;
  std::vector<T*> free_;
};

}  // namespace rt
