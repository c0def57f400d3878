#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The typed value of a level variable: a text, a flag or a number (the same alternatives as a
// settings bag's values).
using KP_VariableValue = std::variant<std::string, bool, double>;

// Reading a level variable's value text by its type name ("string", "boolean", "number").
class KP_Variables {
 public:
  KP_Variables() = delete;

  // "string": the text; "boolean": true when the text's integer is not 0 ("", "0" and text
  // that is no number give false); "number": the text's number (no number gives NaN, an empty
  // text 0). Any other type gives no value: nothing is assigned.
  static std::optional<KP_VariableValue> parse(std::string_view type, std::string_view text);

  // The value as text, flag or number, converted as the original runtime's assignments did:
  // true/false read as 1/0 and as "true"/"false", text reads as its number.
  static std::string asText(const KP_VariableValue& value);
  static double asNumber(const KP_VariableValue& value);
  static bool asFlag(const KP_VariableValue& value);
};
