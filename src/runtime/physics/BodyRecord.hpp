#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace rt {
class Object;
}

namespace rt::physics {

// What the game keeps on a body. Pointers do not own: whoever sets them clears them.
struct BodyRecord {
  rt::Object* object = nullptr;  // the game object that owns the body
  rt::Object* view = nullptr;    // the view kept on the body after each step
  bool isGround = false;
  bool isBox = false;
  std::optional<std::vector<rt::Object*>>
      tiles;                // the tiles merged into the body; empty optional once dropped
  std::int32_t minPos = 0;  // a door segment's closed offset along the door axis
};

}  // namespace rt::physics
