#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"

// A named intrusive list of game objects, newest first, threaded through the objects' own
// links. An object stands in at most one such list, so the list that holds it is its update
// state (the game's dynamic, static, hot and physics lists). Nothing is allocated to move an
// object between lists.
class KP_ObjectList {
 public:
  std::string name;
  KP_GameObject* firstItem = nullptr;

  explicit KP_ObjectList(std::string name = {}) : name(std::move(name)) {}
  KP_ObjectList(const KP_ObjectList&) = delete;
  KP_ObjectList& operator=(const KP_ObjectList&) = delete;
  // Detaches what is left, so no object keeps a link to a list that is gone.
  ~KP_ObjectList() { removeAll(); }

  // Puts the object at the head, taking it out of another list first. A member keeps its place.
  void addItem(KP_GameObject* item) {
    if (!item) throw KP_Error("KP_ObjectList.addItem: the object is null");
    if (item->objectList_ == this) return;
    if (item->objectList_) item->objectList_->removeItem(item);
    item->next_ = firstItem;
    item->prev_ = nullptr;
    if (firstItem) firstItem->prev_ = item;
    firstItem = item;
    item->objectList_ = this;
  }

  // Unlinks a member; an object of another list, or of none, is left alone.
  void removeItem(KP_GameObject* item) {
    if (!item || item->objectList_ != this) return;
    if (item->prev_) item->prev_->next_ = item->next_;
    if (item->next_) item->next_->prev_ = item->prev_;
    if (firstItem == item) firstItem = item->next_;
    item->next_ = nullptr;
    item->prev_ = nullptr;
    item->objectList_ = nullptr;
  }

  // Detaches every object; the objects live on.
  void removeAll() {
    while (firstItem) removeItem(firstItem);
  }

  // Destroys every object, head first; each leaves the list before its destructor runs, so a
  // destructor may destroy other members (they leave by themselves).
  void clear() {
    while (KP_GameObject* item = firstItem) {
      removeItem(item);
      item->destructor();
    }
  }

  std::uint32_t length() const {
    std::uint32_t count = 0;
    for (const KP_GameObject* item = firstItem; item; item = item->next_) ++count;
    return count;
  }

  // Calls `visit` for the members as they stand when the walk starts, head first. A member
  // that is destroyed or leaves the list before its turn is skipped, so a visit may destroy or
  // move any object, the next one included. Objects added meanwhile wait for the next walk.
  template <class Visit>
  void forEachItem(Visit&& visit) {
    std::vector<KP_GameObject*> local;
    std::vector<KP_GameObject*>& snapshot = walking_ ? local : snapshot_;
    const bool outermost = !walking_;
    snapshot.clear();
    for (KP_GameObject* item = firstItem; item; item = item->next_) snapshot.push_back(item);
    walking_ = true;
    struct Done {
      KP_ObjectList& list;
      bool outermost;
      ~Done() {
        if (outermost) list.walking_ = false;
      }
    } done{*this, outermost};
    for (KP_GameObject* item : snapshot)
      if (!item->destroyed() && item->objectList_ == this) visit(item);
  }

 private:
  std::vector<KP_GameObject*> snapshot_;  // reused by the outermost walk
  bool walking_ = false;
};
