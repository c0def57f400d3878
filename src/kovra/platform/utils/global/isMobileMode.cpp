/*
 * Tells a mobile device by searching the current device's manufacturer text for two platform
 * names.
 */
#include "kovra/platform/utils/global/isMobileMode.hpp"

#include "runtime/stage/Device.hpp"

bool isMobileMode() {
  const std::string& manufacturer = rt::Device::current().manufacturer;
  return manufacturer.find("Android") != std::string::npos || manufacturer.find("iOS") != std::string::npos;
}
