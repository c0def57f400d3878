#pragma once
#include <string>
#include <vector>

namespace rt {

// Facts about the device the program runs on. The window fills them in at start-up from SDL;
// tests set them directly.
struct Device {
  std::string manufacturer = "Desktop";  // "Android ..." or "iOS ..." on a phone
  double screenDPI = 96;
  int fullScreenWidth = 0;
  int fullScreenHeight = 0;
  std::vector<std::string> languages;  // preferred first, as "en-US" or "en"

  static Device& current();
};

}  // namespace rt
