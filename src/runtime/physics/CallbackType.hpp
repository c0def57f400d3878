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
  friend class Body;
  struct Blank {};
  explicit CallbackType(Blank) : id_(0) {}  // no tag at all (ids start at 1): a body's unused slot

  std::uint32_t id_;
};

}  // namespace rt::physics
