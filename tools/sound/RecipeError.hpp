#pragma once
#include <stdexcept>
#include <string>

namespace synth {

// A recipe that cannot be read or rendered; what() names the file and, where there is one,
// the line: "recipes/SndCoin.txt:4: unknown key \"pich\"".
class RecipeError : public std::runtime_error {
 public:
  explicit RecipeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace synth
