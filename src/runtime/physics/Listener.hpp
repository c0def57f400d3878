#pragma once
#include <cstdint>
#include <memory>

namespace rt::physics {

class ListenerTable;

// Removes the listener it was returned for; harmless when called twice or after the space has gone.
class Listener {
 public:
  Listener() = default;
  void remove();
  bool active() const;

 private:
  friend class Space;
  Listener(std::weak_ptr<ListenerTable> table, std::uint64_t id) : table_(std::move(table)), id_(id) {}
  std::weak_ptr<ListenerTable> table_;
  std::uint64_t id_ = 0;
};

}  // namespace rt::physics
