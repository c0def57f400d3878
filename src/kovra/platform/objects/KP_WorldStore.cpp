#include "kovra/platform/objects/KP_WorldStore.hpp"

#include <utility>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/PooledHashMap.hpp"

namespace {

struct Store {
  rt::PooledHashMap<const KP_GameObject*, std::unique_ptr<KP_GameObject>> owned;
  std::vector<std::shared_ptr<void>> parked;
};

Store& store() {
  static rt::NoDestroy<Store> instance;
  return *instance;
}

}  // namespace

KP_GameObject* KP_WorldStore::adopt(std::unique_ptr<KP_GameObject> object) {
  if (!object) throw KP_Error("KP_WorldStore.adopt: the object is null");
  KP_GameObject* raw = object.get();
  if (store().owned.contains(raw)) {
    object.release();  // it stays the store's
    throw KP_Error("KP_WorldStore.adopt: " + raw->toString() + " is already held");
  }
  if (raw->destroyed()) {
    parkShared(std::shared_ptr<void>(std::move(object)));
  } else {
    store().owned.emplace(raw, std::move(object));
  }
  return raw;
}

bool KP_WorldStore::owns(const KP_GameObject* object) { return store().owned.contains(object); }

void KP_WorldStore::parkShared(std::shared_ptr<void> thing) { store().parked.push_back(std::move(thing)); }

void KP_WorldStore::objectEnded(KP_GameObject* object) {
  auto found = store().owned.find(object);
  if (found == store().owned.end()) return;
  std::unique_ptr<KP_GameObject> held = std::move(found->second);
  store().owned.erase(found);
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
    for (const auto& [object, owner] : store().owned) held.push_back(owner.get());
    for (KP_GameObject* object : held)
      if (!object->destroyed()) object->destructor();
    // An object whose destructor() override never reaches the base still leaves.
    for (KP_GameObject* object : held) objectEnded(object);
  }
  releaseParked();
}

std::size_t KP_WorldStore::ownedCount() { return store().owned.size(); }

std::size_t KP_WorldStore::parkedCount() { return store().parked.size(); }
