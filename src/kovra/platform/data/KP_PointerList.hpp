#pragma once
#include <cstdint>

#include "kovra/platform/data/KP_ObjectPointer.hpp"
#include "kovra/platform/errors/KP_Error.hpp"

// An intrusive list of object pointers, newest first: a cell of the objects grid or a layer's
// on-stage list. It links and unlinks nodes but never pools them; the objects own them.
class KP_PointerList {
 public:
  KP_ObjectPointer* firstItem = nullptr;

  KP_PointerList() = default;
  KP_PointerList(const KP_PointerList&) = delete;
  KP_PointerList& operator=(const KP_PointerList&) = delete;
  // Unlinks what is left, so no node keeps a link to a list that is gone.
  ~KP_PointerList() { removeAll(); }

  // Puts the node at the head. A node of another list, or one back in the free list, is a KP_Error.
  void addItem(KP_ObjectPointer* pointer) {
    if (!pointer) throw KP_Error("KP_PointerList.addItem: the pointer is null");
    if (pointer->list == this) return;
    if (pointer->list) throw KP_Error("KP_PointerList.addItem: the pointer is in another list");
    if (pointer->inFreeList() || !pointer->object)
      throw KP_Error("KP_PointerList.addItem: the pointer points at no object");
    pointer->next = firstItem;
    pointer->prev = nullptr;
    if (firstItem) firstItem->prev = pointer;
    firstItem = pointer;
    pointer->list = this;
  }

  // Unlinks a member; a node of another list, or of none, is left alone.
  void removeItem(KP_ObjectPointer* pointer) {
    if (!pointer || pointer->list != this) return;
    if (pointer->prev) pointer->prev->next = pointer->next;
    if (pointer->next) pointer->next->prev = pointer->prev;
    if (firstItem == pointer) firstItem = pointer->next;
    pointer->next = nullptr;
    pointer->prev = nullptr;
    pointer->list = nullptr;
  }

  // Unlinks every node. The nodes stay with their objects, which pool them when they drop them.
  void removeAll() {
    while (firstItem) removeItem(firstItem);
  }

  std::uint32_t length() const {
    std::uint32_t count = 0;
    for (const KP_ObjectPointer* p = firstItem; p; p = p->next) ++count;
    return count;
  }
};

inline void KP_ObjectPointer::dispose() {
  if (inFreeList()) return;
  if (list) list->removeItem(this);
  if (record_) leaveRecord();
  object = nullptr;
  next = nullptr;
  prev = nullptr;
  pool().push(this);
}
