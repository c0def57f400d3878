#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Development trace: written to stderr and kept (the last lines) for tests to read.
class DebugLog {
 public:
  static void write(std::string_view line);
  static const std::vector<std::string>& lines();
  static void clear();
  static void setEcho(bool toStderr);
};

}  // namespace rt
