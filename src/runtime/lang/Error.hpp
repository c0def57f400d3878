#pragma once
#include <stdexcept>
#include <string>

namespace rt {

// Base of every error the runtime layer and the framework throw; what() is the exact text.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace rt
