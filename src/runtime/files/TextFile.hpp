#pragma once
#include <string>

namespace rt {

// Loads a whole text file. Throws rt::Error naming the file when it cannot be read.
std::string loadTextFile(const std::string& path);

}  // namespace rt
