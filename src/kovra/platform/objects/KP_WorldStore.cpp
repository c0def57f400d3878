#include "kovra/platform/objects/KP_WorldStore.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

struct Store {
  // Each held object knows its slot, so adopting and ending take no lookup.
  std::vector<std::unique_ptr<KP_GameObject>> owned;
  std::vector<std::shared_ptr<void>> parked;
};

Store& store() {
  static rt::NoDestroy<Store> instance;
  return *instance;
}

}  // namespace

bool KP_WorldStore::holds(const KP_GameObject& object) {
  const std::vector<std::unique_ptr<KP_GameObject>>& owned = store().owned;
  return object.storeSlot_ < owned.size() && owned[object.storeSlot_].get() == &object;
}

KP_GameObject* KP_WorldStore::adopt(std::unique_ptr<KP_GameObject> object) {
  if (!object) throw KP_Error("KP_WorldStore.adopt: the object is null");
  KP_GameObject* raw = object.get();
  if (holds(*raw)) {
    object.release();  // it stays the store's
    throw KP_Error("KP_WorldStore.adopt: " + raw->toString() + " is already held");
  }
  if (raw->destroyed()) {
    parkShared(std::shared_ptr<void>(std::move(object)));
  } else {
    raw->storeSlot_ = store().owned.size();
    store().owned.push_back(std::move(object));
  }
  return raw;
}

// By address alone: the object may have been freed since.
bool KP_WorldStore::owns(const KP_GameObject* object) {
  const auto& owned = store().owned;
  return std::any_of(owned.begin(), owned.end(), [object](const auto& held) { return held.get() == object; });
}

std::unordered_set<const KP_GameObject*> KP_WorldStore::ownedAddresses() {
  std::unordered_set<const KP_GameObject*> addresses;
  addresses.reserve(store().owned.size());
  for (const auto& held : store().owned) addresses.insert(held.get());
  return addresses;
}

void KP_WorldStore::parkShared(std::shared_ptr<void> thing) { store().parked.push_back(std::move(thing)); }

void KP_WorldStore::objectEnded(KP_GameObject* object) {
  if (!holds(*object)) return;
  std::vector<std::unique_ptr<KP_GameObject>>& owned = store().owned;
  const std::size_t slot = std::exchange(object->storeSlot_, KP_GameObject::kNotStored);
  std::unique_ptr<KP_GameObject> held = std::move(owned[slot]);
  if (slot + 1 != owned.size()) {
    owned[slot] = std::move(owned.back());
    owned[slot]->storeSlot_ = slot;
  }
  owned.pop_back();
  parkShared(std::shared_ptr<void>(std::move(held)));
}

void KP_WorldStore::releaseParked() {
  // Freeing may park more (a view that disposes what it holds): repeat until nothing is left.
  while (!store().parked.empty()) {
    std::vector<std::shared_ptr<void>> freeing = std::move(store().parked);
    store().parked.clear();
    freeing.clear();
  }
}

void KP_WorldStore::destroyAll() {
  // A destructor may destroy or adopt others: repeat until nothing is held.
  while (!store().owned.empty()) {
    std::vector<KP_GameObject*> held;
    for (const auto& owner : store().owned) held.push_back(owner.get());
    for (KP_GameObject* object : held)
      if (!object->destroyed()) object->destructor();
    // An object whose destructor() override never reaches the base still leaves.
    for (KP_GameObject* object : held) objectEnded(object);
  }
  releaseParked();
}

std::size_t KP_WorldStore::ownedCount() { return store().owned.size(); }

std::size_t KP_WorldStore::parkedCount() { return store().parked.size(); }
