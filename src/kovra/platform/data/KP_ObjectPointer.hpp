#pragma once
#include <cstddef>

#include "kovra/platform/data/KP_PointerRecord.hpp"
#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/NoDestroy.hpp"

class KP_GameObject;
class KP_PointerList;

// A pooled node that files one game object in one pointer list (a grid cell, a layer's
// on-stage list). The object owns its nodes: it takes them with getPointer() and gives them
// back with removePointers() or its destructor. Lists only link and unlink nodes, so a node
// can never be handed to a second object while the first one still records it.
class KP_ObjectPointer : public rt::Pooled {
 public:
  KP_GameObject* object = nullptr;  // the object pointed at; null while pooled
  KP_PointerList* list = nullptr;   // the list that holds the node, or null
  KP_ObjectPointer* next = nullptr;
  KP_ObjectPointer* prev = nullptr;

  KP_ObjectPointer() = default;
  KP_ObjectPointer(const KP_ObjectPointer&) = delete;
  KP_ObjectPointer& operator=(const KP_ObjectPointer&) = delete;

  static rt::FreeList<KP_ObjectPointer>& pool() {
    static rt::NoDestroy<rt::FreeList<KP_ObjectPointer>> freeList;
    return *freeList;
  }
  static std::size_t poolLength() { return pool().size(); }

  // A node from the free list (the one returned last) or a new one, pointing at `object` and
  // in no list. Game objects take theirs through getPointer(), which records it.
  static KP_ObjectPointer* create(KP_GameObject* object) {
    KP_ObjectPointer* pointer = pool().take();
    pointer->object = object;
    pointer->record_ = nullptr;
    pointer->recordPrev_ = pointer->recordNext_ = nullptr;
    return pointer;
  }

  // Framework-internal: the owner's record of its nodes; the node appends itself and takes
  // itself out again when it is disposed.
  void recordIn(KP_PointerRecord& record) noexcept {
    recordPrev_ = record.last;
    recordNext_ = nullptr;
    (record.last ? record.last->recordNext_ : record.first) = this;
    record.last = this;
    record_ = &record;
  }
  // The node recorded after this one by the same owner, or null.
  KP_ObjectPointer* nextInRecord() const noexcept { return recordNext_; }

  // Leaves its list, drops out of its owner's record and goes back to the free list, cleared.
  // A node already back is left alone, so disposing twice pools it once.
  inline void dispose();

 private:
  void leaveRecord() noexcept {
    (recordPrev_ ? recordPrev_->recordNext_ : record_->first) = recordNext_;
    (recordNext_ ? recordNext_->recordPrev_ : record_->last) = recordPrev_;
    recordPrev_ = recordNext_ = nullptr;
    record_ = nullptr;
  }

  KP_PointerRecord* record_ = nullptr;
  KP_ObjectPointer* recordPrev_ = nullptr;
  KP_ObjectPointer* recordNext_ = nullptr;
};

#include "kovra/platform/data/KP_PointerList.hpp"
