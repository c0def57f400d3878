#include "runtime/files/TextFile.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/lang/Error.hpp"

namespace rt {

std::string loadTextFile(const std::string& path) {
  // A folder opens as an empty stream on some systems: say what it is.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw Error(path + ": cannot open file: it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(path + ": cannot open file: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw Error(path + ": cannot read file");
  return text.str();
}

}  // namespace rt
