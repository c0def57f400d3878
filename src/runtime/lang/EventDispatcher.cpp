/*
 * Delivers events through a registry that the dispatcher owns and its handles watch weakly. Adding
 * a listener inserts an entry at its priority and returns a handle carrying the entry's id.
 * Removal marks the entry and takes it out of the list. Dispatch copies the matching entries
 * before calling any, and reads the mark to skip those removed meanwhile.
 */
#include "runtime/lang/EventDispatcher.hpp"

#include <algorithm>

namespace rt {

struct ListenerHandle::Registry {
  struct Entry {
    std::uint64_t id;
    std::string type;
    int priority;
    EventDispatcher::Listener listener;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries;  // sorted by priority, then order added
  // Ids start at 1, so the 0 of a default handle matches no entry.
  std::uint64_t nextId = 1;

  void erase(std::uint64_t id) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](auto& e) { return e->id == id; });
    if (it == entries.end()) return;
    (*it)->removed = true;
    entries.erase(it);
  }
};

void ListenerHandle::remove() {
  if (auto registry = registry_.lock()) registry->erase(id_);
  registry_.reset();
}

bool ListenerHandle::active() const {
  auto registry = registry_.lock();
  if (!registry) return false;
  return std::any_of(registry->entries.begin(), registry->entries.end(),
                     [this](auto& e) { return e->id == id_; });
}

// Most dispatchers (every view) never get a listener: the registry is made with the first.
EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

ListenerHandle EventDispatcher::addEventListener(std::string_view type, Listener listener, int priority) {
  if (!registry_) registry_ = std::make_shared<ListenerHandle::Registry>();
  auto& entries = registry_->entries;
  auto entry = std::make_shared<ListenerHandle::Registry::Entry>(
      ListenerHandle::Registry::Entry{registry_->nextId++, std::string(type), priority, std::move(listener)});
  // Stops at the first strictly lower priority, so equals keep their order: adding 5 to 10, 5, 0
  // puts it just before the 0.
  auto at =
      std::find_if(entries.begin(), entries.end(), [priority](auto& e) { return e->priority < priority; });
  entries.insert(at, entry);
  return ListenerHandle(registry_, entry->id);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  if (!registry_) return false;
  return std::any_of(registry_->entries.begin(), registry_->entries.end(),
                     [type](auto& e) { return e->type == type; });
}

void EventDispatcher::removeAllEventListeners() {
  if (!registry_) return;
  // A delivery in progress holds these entries in its snapshot, so emptying the list would not
  // stop it; the mark does.
  for (auto& e : registry_->entries) e->removed = true;
  registry_->entries.clear();
}

bool EventDispatcher::dispatchEvent(Event& event) {
  // Keep the registry alive: a listener may destroy this dispatcher.
  std::shared_ptr<ListenerHandle::Registry> registry = registry_;
  std::vector<std::shared_ptr<ListenerHandle::Registry::Entry>> snapshot;
  if (registry)
    for (auto& e : registry->entries)
      if (e->type == event.type()) snapshot.push_back(e);
  event.target_ = this;
  event.currentTarget_ = this;
  // Clears a stop left by an earlier dispatch, so the same event can be sent again.
  event.stopped_ = false;
  // From here on only locals and the event are used, since a listener may have destroyed this
  // dispatcher.
  for (auto& e : snapshot) {
    if (e->removed) continue;
    e->listener(event);  // the snapshot keeps the entry alive if it is removed meanwhile
    if (event.stopped_) return false;
  }
  return true;
}

}  // namespace rt
