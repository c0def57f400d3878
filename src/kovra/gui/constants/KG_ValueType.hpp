#pragma once
#include <string_view>

// Types of level-file variables: text, a flag (read as an integer, non-zero is true), a real.
class KG_ValueType {
 public:
  KG_ValueType() = delete;

  static constexpr std::string_view STRING = "string";
  static constexpr std::string_view BOOLEAN = "boolean";
  static constexpr std::string_view NUMBER = "number";
};
