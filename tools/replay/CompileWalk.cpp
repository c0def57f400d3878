// compile_walk <walk.walk> <walk.xml>
// Turns the hand-written form of a walk (README.md, "Walks") into the walk file.
#include <cstdio>
#include <fstream>
#include <string>

#include "game/replay/WalkScript.hpp"
#include "runtime/files/TextFile.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: compile_walk <walk.walk> <walk.xml>\n");
    return 64;
  }
  try {
    const std::string xml = WalkScript::compile(rt::loadTextFile(argv[1]), argv[1]);
    std::ofstream out(argv[2], std::ios::binary);
    out << xml;
    out.close();
    if (!out) throw std::runtime_error(std::string(argv[2]) + ": could not be written");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "compile_walk: %s\n", error.what());
    return 65;
  }
  return 0;
}
