/*
 * Holds the one Device that all callers of current() share.
 */
#include "runtime/stage/Device.hpp"

#include "runtime/lang/NoDestroy.hpp"

namespace rt {

Device& Device::current() {
  static NoDestroy<Device> device;
  return *device;
}

}  // namespace rt
