/*
 * Reduces a device's locale code to a lower-case tag joined with hyphens, in one pass over the
 * characters followed by a check of the first subtag.
 */
#include "runtime/services/LocaleCode.hpp"

#include <cctype>

namespace rt {

std::string LocaleCode::normalize(std::string_view code) {
  std::string out;
  for (char c : code) {
    if (c == '.' || c == '@') break;
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '_' || c == '-')
      out += '-';
    else if (std::isalnum(u))
      out += static_cast<char>(std::tolower(u));
    else
      return {};
  }
  std::string first = languagePart(out);
  // "C.UTF-8" stops at the dot as "c" and is too short here; "POSIX" is too long.
  if (first.size() < 2 || first.size() > 3) return {};
  for (char c : first)
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
  return out;
}

std::string LocaleCode::languagePart(std::string_view normalized) {
  return std::string(normalized.substr(0, normalized.find('-')));
}

}  // namespace rt
