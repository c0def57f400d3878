#pragma once
#include <string>

#include "runtime/lang/Error.hpp"

// A failure of the framework; what() is the exact text, "CORE_ERROR: " prefix included where
// the thrower adds it.
class KP_Error : public rt::Error {
 public:
  explicit KP_Error(const std::string& message) : rt::Error(message) {}
};
