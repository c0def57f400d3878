#pragma once
// One start of the program a player starts, in a real X window under Xvfb, in a folder of its
// own that keeps its saves, its log and the screenshot of its last frame.
#include <filesystem>
#include <string>

#include "program/Picture.hpp"

namespace programtest {

class XWindowRun {
 public:
  // The folder is emptied first.
  explicit XWindowRun(std::filesystem::path folder);

  static bool xvfbInstalled();

  // The program with `options`, --stats, --screenshot and --save-dir, in an X server of its own;
  // under `driver` when one is given: a command that takes the program's command line as its
  // last arguments and writes to the same log. The exit status of it all.
  int run(const std::string& options, const std::string& driver = {}) const;

  std::string log() const;
  Picture screenshot() const { return Picture::read(screenshotFile); }

  const std::filesystem::path folder;
  const std::filesystem::path saves = folder / "saves";
  const std::filesystem::path logFile = folder / "run.log";
  const std::filesystem::path screenshotFile = folder / "screenshot.png";
};

}  // namespace programtest
