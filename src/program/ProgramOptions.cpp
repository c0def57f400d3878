/*
 * Turns the command-line arguments into a ProgramOptions record and writes the help text. Parsing
 * goes from left to right over defaults set beforehand, and a bad option or value throws an
 * rt::Error whose message is meant for the user. One table of devices serves both the lookup of
 * --screen names and the list in the help, so a device added there appears in both. Numbers pass
 * through one strict reader that checks form and range together.
 */
#include "program/ProgramOptions.hpp"

#include <charconv>
#include <utility>

#include "game/app/Settings.hpp"
#include "kovra/platform/constatns/KP_Resolutions.hpp"
#include "runtime/lang/Error.hpp"

#ifndef BRAKMOOR_ASSETS
// Used when the build does not define its own folder. Being relative, it is resolved against the
// working directory; --assets overrides it.
#define BRAKMOOR_ASSETS "assets"
#endif

namespace {

using R = KP_Resolutions;

// Built on the first call and kept for the run, so the returned reference stays valid. A vector
// keeps the entries in the order written, which is also the order in which the help lists them.
const std::vector<std::pair<const char*, KP_ResolutionRecord>>& devices() {
  static const std::vector<std::pair<const char*, KP_ResolutionRecord>> table = {
      {"IPHONE_3GS", R::IPHONE_3GS},
      {"IPHONE_4", R::IPHONE_4},
      {"IPHONE_5", R::IPHONE_5},
      {"IPHONE_6", R::IPHONE_6},
      {"IPHONE_6_PLUS", R::IPHONE_6_PLUS},
      {"IPAD", R::IPAD},
      {"IPAD_MINI", R::IPAD_MINI},
      {"IPAD_RETINA", R::IPAD_RETINA},
      {"IPAD_MINI_RETINA", R::IPAD_MINI_RETINA},
      {"ANDROID_320x240_120", R::ANDROID_320x240_120},
      {"ANDROID_400x240_120", R::ANDROID_400x240_120},
      {"ANDROID_432x240_120", R::ANDROID_432x240_120},
      {"ANDROID_480x320_160", R::ANDROID_480x320_160},
      {"ANDROID_800x480_160", R::ANDROID_800x480_160},
      {"ANDROID_800x480_240", R::ANDROID_800x480_240},
      {"ANDROID_800x480_120", R::ANDROID_800x480_120},
      {"ANDROID_854x480_120", R::ANDROID_854x480_120},
      {"ANDROID_854x480_160", R::ANDROID_854x480_160},
      {"ANDROID_854x480_240", R::ANDROID_854x480_240},
      {"ANDROID_960x540_213", R::ANDROID_960x540_213},
      {"ANDROID_1024x600_160", R::ANDROID_1024x600_160},
      {"ANDROID_1200x768_320", R::ANDROID_1200x768_320},
      {"ANDROID_1280x720_240", R::ANDROID_1280x720_240},
      {"ANDROID_1280x720_320", R::ANDROID_1280x720_320},
      {"ANDROID_1280x800_160", R::ANDROID_1280x800_160},
      {"ANDROID_1400x900_240", R::ANDROID_1400x900_240},
      {"ANDROID_1824x1200_320", R::ANDROID_1824x1200_320},
      {"ANDROID_1920x1080_320", R::ANDROID_1920x1080_320},
      {"ANDROID_1920x1080_480", R::ANDROID_1920x1080_480},
      {"ANDROID_1920x1200_240", R::ANDROID_1920x1200_240},
      {"ANDROID_1920x1200_320", R::ANDROID_1920x1200_320},
      {"ANDROID_2560x1600_320", R::ANDROID_2560x1600_320},
  };
  return table;
}

// Reads a decimal number that must fill the whole text and lie within low and high, both included.
// Empty text, a leading plus sign or space, and a value too large for 32 bits all give no result.
std::optional<std::int32_t> wholeNumber(std::string_view text, std::int32_t low, std::int32_t high) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing characters: "12a" parses as 12 but stops at the "a", so it is
  // refused instead of being cut short.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

}  // namespace

// Device names are tried first and must match exactly, including case. This order matters because
// many of them contain an "x" themselves and would otherwise be taken for a written-out size.
std::optional<KP_ResolutionRecord> ProgramOptions::screenByName(const std::string& name) {
  for (const auto& [key, record] : devices())
    if (name == key) return record;
  // WIDTHxHEIGHT@DPI
  auto x = name.find('x'), at = name.find('@');
  // Requiring the "@" after the "x" keeps the length at - x - 1 below from wrapping around. With
  // "960x640@326", x is 3 and at is 7, so the height is the 3 characters from position 4, "640".
  if (x == std::string::npos || at == std::string::npos || at < x) return std::nullopt;
  auto w = wholeNumber(std::string_view(name).substr(0, x), 64, 8192);
  auto h = wholeNumber(std::string_view(name).substr(x + 1, at - x - 1), 64, 8192);
  auto dpi = wholeNumber(std::string_view(name).substr(at + 1), 30, 1200);
  // One part missing or out of range rejects the whole text; "32x640@326" fails because a width
  // must be at least 64.
  if (!w || !h || !dpi) return std::nullopt;
  return KP_ResolutionRecord{*w, *h, *dpi, ""};
}

// Options may come in any order, and when one is repeated the last value wins. Files and folders
// are only stored as text here; nothing is opened or checked for existence.
ProgramOptions ProgramOptions::parse(const std::vector<std::string>& args) {
  ProgramOptions o;
  o.screen = Settings::SIMULATE_RESOLUTION;
  o.screenName = "IPHONE_4";
  o.assetsDir = BRAKMOOR_ASSETS;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument and moves i onto it, so the loop does not read it again as an
    // option. It is taken as it stands, even when it begins with dashes. The name arg still refers
    // to the option itself, which is why the message can quote it.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw rt::Error("Option " + arg + " needs a value (see --help)");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // Only sets a flag; parsing goes on, so a wrong option after --help still throws.
      o.help = true;
    } else if (arg == "--level") {
      // The lower bound of 1 leaves 0 free to mean that no level was asked for.
      auto level = wholeNumber(value(), 1, static_cast<std::int32_t>(Settings::TOTAL_LEVELS));
      if (!level)
        throw rt::Error("--level takes a level from 1 to " + std::to_string(Settings::TOTAL_LEVELS));
      o.startLevel = static_cast<std::uint32_t>(*level);
    } else if (arg == "--clear-score") {
      o.clearScore = true;
    } else if (arg == "--stats") {
      o.showStats = true;
    } else if (arg == "--record") {
      o.recordControl = true;
    } else if (arg == "--replay") {
      o.replayFile = value();
    } else if (arg == "--screen") {
      // Stored before the lookup so that the error can quote what was typed.
      o.screenName = value();
      auto screen = screenByName(o.screenName);
      if (!screen)
        throw rt::Error("--screen takes a device name or WIDTHxHEIGHT@DPI, not \"" + o.screenName + "\"");
      o.screen = *screen;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      auto frames = wholeNumber(value(), 1, 1000000);
      if (!frames) throw rt::Error("--frames takes a count from 1 to 1000000");
      o.frames = static_cast<std::uint32_t>(*frames);
    } else if (arg == "--screenshot") {
      o.screenshot = value();
    } else if (arg == "--save-dir") {
      o.saveDir = value();
    } else if (arg == "--assets") {
      o.assetsDir = value();
    } else {
      throw rt::Error("Unknown option \"" + arg + "\" (see --help)");
    }
  }
  // Checked after the loop so that --frames may stand before or after --headless. A headless run
  // has no window for the user to close, so the frame count is what ends it. Zero can only mean
  // that the option was not given, since --frames accepts 1 and up.
  if (o.headless && o.frames == 0) throw rt::Error("--headless needs --frames N");
  return o;
}

// The caller supplies the saves folder, which is printed as given on the last line.
std::string ProgramOptions::usage(const std::string& savesFolder) {
  std::string text =
      "Usage: brakmoor [options]\n"
      "\n"
      "Play:\n"
      "  --level N            go straight to level N (1-45) instead of the title screen\n"
      "  --clear-score        forget the saved progress before playing\n"
      "  --screen NAME        simulate a device screen: a name below or WIDTHxHEIGHT@DPI\n"
      "                       (default IPHONE_4, 960x640 at 326 dpi)\n"
      "  --save-dir DIR       keep saved progress in DIR instead of the folder below\n"
      "  --assets DIR         read art and levels from DIR\n"
      "\n"
      "Development:\n"
      "  --stats              print frame statistics every second, and each screen and\n"
      "                       window as it finishes showing\n"
      "  --record             record the walk of the level (not built yet)\n"
      "  --replay FILE        replay the keys of a recorded walk\n"
      "  --headless           no window: with --frames, for smoke runs and tests\n"
      "  --frames N           stop after N frames\n"
      "  --screenshot FILE    write the last frame as a PNG file\n"
      "  --help               this text\n"
      "\n"
      "Keys: arrows or A, D to run, up or W to jump, R restarts the level, F1 debug drawing.\n"
      "Mouse or touch: press a cell of the room to place the current block.\n"
      "\n"
      "Device names:";
  int column = 0;
  for (const auto& [name, record] : devices()) {
    // Sets the names three to a line: column runs 0, 1, 2 and back to 0, so the fourth name begins
    // the second line.
    text += column == 0 ? "\n  " : " ";
    text += name;
    column = (column + 1) % 3;
  }
  text += "\n\nSaved progress: " + savesFolder + "\n";
  return text;
}
