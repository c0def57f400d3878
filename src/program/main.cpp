/*
 * Turns the command line into options, then prints the help or runs the game; an exception derived
 * from std::exception ends as one line on stderr and exit code 2.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "program/Brakmoor.hpp"
#include "runtime/storage/RecordFolder.hpp"

int main(int argc, char** argv) {
  Brakmoor::processStart = std::chrono::steady_clock::now();
  try {
    ProgramOptions options = ProgramOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      // A folder given on the command line wins.
      std::string saves = options.saveDir.empty() ? rt::RecordFolder::userFolder().string() : options.saveDir;
      std::fputs(ProgramOptions::usage(saves).c_str(), stdout);
      return 0;
    }
    Brakmoor app(std::move(options));
    return app.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brakmoor: %s\n", e.what());
    return 2;
  }
}
