#pragma once
#include <cstdint>

namespace rt::physics {

// A tag that bodies carry and listeners ask for. Each default-constructed one is new; copies
// stand for the same tag.
class CallbackType {
 public:
  CallbackType();
  std::uint32_t id() const { return id_; }
  friend bool operator==(const CallbackType&, const CallbackType&) = default;

 private:
  std::uint32_t id_;
};

}  // namespace rt::physics
