#include "program/XWindowRun.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace programtest {

XWindowRun::XWindowRun(std::filesystem::path folder) : folder(std::move(folder)) {
  std::filesystem::remove_all(this->folder);
  std::filesystem::create_directories(this->folder);
}

bool XWindowRun::xvfbInstalled() { return std::system("command -v xvfb-run > /dev/null") == 0; }

int XWindowRun::run(const std::string& options, const std::string& driver) const {
  // The X server's client libraries (D-Bus, the GL driver) keep allocations to the end of the
  // process; the leak check of a sanitizer build stays with the in-process tests.
  std::string command =
      "env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
      "xvfb-run -a -s '-screen 0 1280x1024x24' ";
  if (!driver.empty()) command += driver + " ";
  command += std::string(BRAKMOOR_EXE) + " " + options + " --stats --screenshot " + screenshotFile.string() +
             " --save-dir " + saves.string() + " > " + logFile.string() + " 2>&1";
  return std::system(command.c_str());
}

std::string XWindowRun::log() const {
  std::ifstream in(logFile);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace programtest
