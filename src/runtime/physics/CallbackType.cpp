/*
 * Gives each default-constructed tag the next id from one shared atomic counter.
 */
#include "runtime/physics/CallbackType.hpp"

#include <atomic>

namespace rt::physics {

CallbackType::CallbackType() {
  static std::atomic<std::uint32_t> next{1};
  id_ = next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace rt::physics
