#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kovra/platform/constatns/KP_ResolutionRecord.hpp"

// The program's command line. The development switches of the game's settings become options
// with the same defaults; the rest choose the simulated screen, the folder of saved games and
// the headless smoke run.
struct ProgramOptions {
  std::uint32_t startLevel = 0;  // 0: the title screen
  bool clearScore = false;
  bool showStats = false;
  bool recordControl = false;
  std::string replayFile;  // a recorded walk whose keys are replayed
  KP_ResolutionRecord screen{};
  std::string screenName;
  bool headless = false;
  std::uint32_t frames = 0;  // 0: run until the window is closed
  std::string screenshot;
  std::string saveDir;  // empty: SDL's per-user preferences folder
  std::string assetsDir;
  bool help = false;

  // Throws rt::Error with a message for the user on a bad command line.
  static ProgramOptions parse(const std::vector<std::string>& args);
  // The text of --help; `savesFolder` is where progress is kept.
  static std::string usage(const std::string& savesFolder);
  // A record of the device table by name ("IPHONE_4"), or WIDTHxHEIGHT@DPI.
  static std::optional<KP_ResolutionRecord> screenByName(const std::string& name);
};
