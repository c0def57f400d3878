/*
 * Turns a level variable's text into a text, flag or number by its type name, and reads such a
 * value back in each of the three forms. The conversions test for text, then flag, and take the
 * rest as a number, so a fourth alternative in the variant would make std::get throw.
 */
#include "kovra/platform/objects/KP_Variables.hpp"

#include <cmath>

#include "kovra/gui/constants/KG_ValueType.hpp"
#include "runtime/lang/Numbers.hpp"

std::optional<KP_VariableValue> KP_Variables::parse(std::string_view type, std::string_view text) {
  if (type == KG_ValueType::STRING) return KP_VariableValue(std::string(text));
  if (type == KG_ValueType::BOOLEAN) return KP_VariableValue(rt::textToInt(text) != 0);
  if (type == KG_ValueType::NUMBER) return KP_VariableValue(rt::textToNumber(text));
  return std::nullopt;
}

std::string KP_Variables::asText(const KP_VariableValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  return rt::numberToText(std::get<double>(value));
}

double KP_Variables::asNumber(const KP_VariableValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return rt::textToNumber(*text);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  return std::get<double>(value);
}

// Text is true unless empty, so "0" and "false" are true here, while parse reads "0" as a false
// boolean. NaN is false.
bool KP_Variables::asFlag(const KP_VariableValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return !text->empty();
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  const double number = std::get<double>(value);
  return number != 0 && !std::isnan(number);
}
