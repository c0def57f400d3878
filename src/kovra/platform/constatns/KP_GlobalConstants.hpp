#pragma once
#include <string_view>

namespace rt {
class Stage;
}

class KP_GlobalConstants {
 public:
  KP_GlobalConstants() = delete;

  // The background name that means "no background".
  static constexpr std::string_view NONE = "None";
  // The runtime stage; set once by the root class at start-up, before any view exists.
  static inline rt::Stage* STAGE = nullptr;
};
