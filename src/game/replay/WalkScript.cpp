/*
 * Compiles a script in two passes: the first parses each line into holds, clicks and a running
 * length, the second feeds frames 0 to length - 1 to a recorder as mouse position, key changes and
 * click. Reader checks the words of one line and throws on a bad one, so recording begins only
 * once the whole script has parsed. Holds may overlap, while clicks are stored by frame, one to a
 * frame.
 */
#include "game/replay/WalkScript.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "game/controls/GameController.hpp"
#include "game/gameplay/MapOptions.hpp"
#include "kovra/engine/utils/KP_WalkRecorder.hpp"
#include "runtime/lang/Error.hpp"

namespace {

// Bounds every frame number and length a script can write. A hold that ends on it still makes the
// walk two frames longer.
constexpr std::int64_t MAX_FRAMES = 10'000'000;

struct Hold {
  std::uint32_t key;
  std::int64_t from;
  std::int64_t to;
};

struct Click {
  std::int32_t col;
  std::int32_t row;
};

class Reader {
 public:
  Reader(const std::string& source, std::size_t line) : source_(source), line_(line) {}

  [[noreturn]] void fail(const std::string& problem) const {
    throw rt::Error(source_ + ":" + std::to_string(line_) + ": " + problem);
  }

  // from_chars skips no leading spaces and stops at the first character it can't use, so the end
  // check is what refuses "12x". A number too large for 64 bits arrives as an error.
  std::int64_t number(const std::string& word, std::int64_t low, std::int64_t high, const char* what) const {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size() || value < low ||
        value > high)
      fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", not \"" + word + "\"");
    return value;
  }

  // Names win over codes. Only a word made wholly of digits goes on to number(), so "jump" is
  // reported as an unknown key but 70000 as a code out of range.
  std::uint32_t key(const std::string& word) const {
    static const std::map<std::string, std::uint32_t, std::less<>> names = {
        {"left", GameController::KEY_LEFT},
        {"right", GameController::KEY_RIGHT},
        {"up", GameController::KEY_UP},
        {"restart", GameController::KEY_R}};
    if (const auto found = names.find(word); found != names.end()) return found->second;
    if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return static_cast<std::uint32_t>(number(word, 0, 0xFFFF, "a key code"));
    fail("unknown key \"" + word + "\" (left, right, up, restart or a key code)");
  }

 private:
  // Held by reference: the source string must outlive the reader.
  const std::string& source_;
  std::size_t line_;
};

std::vector<std::string> words(const std::string& line) {
  // Without a "#" find gives npos and substr keeps the whole line.
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> found;
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

}  // namespace

std::string WalkScript::compile(std::string_view text, const std::string& source) {
  std::vector<Hold> holds;
  std::map<std::int64_t, Click> clicks;
  std::int64_t length = 0;
  std::istringstream lines{std::string(text)};
  std::size_t lineNumber = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    const Reader read(source, lineNumber);
    if (w[0] == "hold" && w.size() == 3) {
      // Splits at the first dash, so "5-" leaves an empty second number and "5--3" a negative one;
      // number() refuses both.
      const std::size_t dash = w[2].find('-');
      if (dash == std::string::npos) read.fail("a frame range is <from>-<to>, not \"" + w[2] + "\"");
      const Hold hold{read.key(w[1]), read.number(w[2].substr(0, dash), 0, MAX_FRAMES, "a frame"),
                      read.number(w[2].substr(dash + 1), 0, MAX_FRAMES, "a frame")};
      if (hold.to < hold.from) read.fail("the range " + w[2] + " ends before it begins");
      holds.push_back(hold);
      // For "hold left 3-5" the length is at least 7, so frame 6 is still played and can record
      // the release.
      length = std::max(length, hold.to + 2);  // the key goes up on the frame after
    } else if (w[0] == "click" && w.size() == 5 && w[3] == "at") {
      const Click click{static_cast<std::int32_t>(read.number(w[1], 0, 19, "a column")),
                        static_cast<std::int32_t>(read.number(w[2], 0, 14, "a row"))};
      const std::int64_t frame = read.number(w[4], 0, MAX_FRAMES, "a frame");
      // emplace leaves an existing click in place and returns false, which exposes the duplicate.
      if (!clicks.emplace(frame, click).second) read.fail("a second click on frame " + w[4]);
      length = std::max(length, frame + 1);
    } else if (w[0] == "frames" && w.size() == 2) {
      // Can lengthen the walk but not cut it: "frames 5" beside a hold up to frame 9 still gives
      // 11.
      length = std::max(length, read.number(w[1], 1, MAX_FRAMES, "a walk's length"));
    } else {
      read.fail("expected \"hold <key> <from>-<to>\", \"click <col> <row> at <frame>\" or \"frames <n>\"");
    }
  }

  KP_WalkRecorder recorder(source);
  std::set<std::uint32_t> held;
  // Kept across frames, so the mouse stays at the last clicked cell until the next click.
  std::int32_t x = 0, y = 0;
  for (std::int64_t frame = 0; frame < length; ++frame) {
    // Being a set, it merges overlapping holds of one key: 0-5 and 4-8 give a single release, on
    // frame 9.
    std::set<std::uint32_t> now;
    for (const Hold& hold : holds)
      if (frame >= hold.from && frame <= hold.to) now.insert(hold.key);
    const auto click = clicks.find(frame);
    if (click != clicks.end()) {
      // The half cell moves the point from the cell's corner to its middle.
      x = click->second.col * MapOptions::CELL_SIZE + MapOptions::CELL_SIZE / 2;
      y = click->second.row * MapOptions::CELL_SIZE + MapOptions::CELL_SIZE / 2;
    }
    // addClick takes no coordinates, so the frame's position is given first.
    recorder.addMouseXY(x, y);
    // A key is released once, on the first frame without it, but keyDown is repeated on each frame
    // of a hold.
    for (std::uint32_t key : held)
      if (!now.contains(key)) recorder.keyUp(key);
    for (std::uint32_t key : now) recorder.keyDown(key);
    if (click != clicks.end()) recorder.addClick();
    held = std::move(now);
  }
  return recorder.toXML();
}
