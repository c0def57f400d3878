#include "runtime/files/TextFile.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "runtime/lang/Error.hpp"

namespace rt {

std::string loadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(path + ": cannot open file: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw Error(path + ": cannot read file");
  return text.str();
}

}  // namespace rt
