#pragma once
#include <cstddef>
#include <memory>
#include <unordered_set>

class KP_GameObject;

// Owns the level's game objects and keeps what ends during a frame until a safe point. A
// destroyed object, and the bodies and joints an object drops, are parked here, inert but in
// memory, so that the walk, listener or callback that ended them can go on; releaseParked()
// frees them. The game calls it after each frame and after a level is cleared, never from
// inside a step, an update walk or a callback.
class KP_WorldStore {
 public:
  KP_WorldStore() = delete;

  // Takes the object; it stays until it is destroyed and released. A KP_Error for null, and
  // for an object already held.
  static KP_GameObject* adopt(std::unique_ptr<KP_GameObject> object);
  // Safe for the address of an object freed since; it walks the held objects.
  static bool owns(const KP_GameObject* object);
  // The held objects' addresses: for many such questions at once.
  static std::unordered_set<const KP_GameObject*> ownedAddresses();
  // Keeps anything until the next release.
  template <class T>
  static void park(std::unique_ptr<T> thing) {
    if (thing) parkShared(std::shared_ptr<void>(std::move(thing)));
  }
  // Frees what was parked, destroyed objects included. What their release parks is freed too.
  static void releaseParked();

  // Destroys every object still held, then releases: the end of the world (or of a test).
  static void destroyAll();

  static std::size_t ownedCount();
  static std::size_t parkedCount();

 private:
  friend class KP_GameObject;
  // Reads the slot the object keeps, so only for an object that still lives.
  static bool holds(const KP_GameObject& object);
  static void parkShared(std::shared_ptr<void> thing);
  // Called by destructor(): moves the object, when held, to the parked things.
  static void objectEnded(KP_GameObject* object);
};
