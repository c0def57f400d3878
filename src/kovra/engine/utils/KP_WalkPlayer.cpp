/*
 * Turns the text of a walk file into a list of steps and hands them out one at a time. The
 * constructor splits each group's data at spaces into entries, and readEntry splits an entry at
 * underscores into x, y and tokens. The list is stored only once every entry has passed; after
 * that, getStep moves timer_ through it.
 */
#include "kovra/engine/utils/KP_WalkPlayer.hpp"

#include <charconv>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/math/KP_Math.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/files/XmlElement.hpp"

namespace {

std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Running to i == size() closes the last part. Empty parts are kept, so a doubled space yields
  // an empty entry, which readEntry then refuses.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != at) continue;
    parts.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

bool isInteger(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" fails, and so does a number beyond 64 bits. "-5" passes,
  // "+5" does not.
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

std::optional<std::uint32_t> keyCode(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void addKey(std::optional<std::vector<std::uint32_t>>& keys, std::uint32_t code) {
  if (!keys) keys.emplace();
  keys->push_back(code);
}

// One entry, "<x>_<y>" and its tokens; the problem, when it is not one.
std::optional<std::string> readEntry(std::string_view entry, KP_WalkStep& step) {
  const std::vector<std::string_view> parts = split(entry, '_');
  if (parts.size() < 2 || !isInteger(parts[0]) || !isInteger(parts[1]))
    return "a frame entry begins with whole-number x and y joined by \"_\"";
  step.x = std::string(parts[0]);
  step.y = std::string(parts[1]);
  for (std::size_t i = 2; i < parts.size(); ++i) {
    const std::string_view token = parts[i];
    if (token == "click") {
      step.click = true;
      continue;
    }
    const std::size_t dash = token.find('-');
    const std::string_view name = token.substr(0, dash);
    // A token without a dash gets no code, so a bare "dn" is refused below. "dn-65" gives name
    // "dn" and code 65.
    const std::optional<std::uint32_t> code =
        dash == std::string_view::npos ? std::nullopt : keyCode(token.substr(dash + 1));
    if ((name != "dn" && name != "up") || !code)
      return "unknown token \"" + std::string(token) + "\" (known: click, dn-<key>, up-<key>)";
    addKey(name == "dn" ? step.keysDown : step.keysUp, *code);
  }
  return std::nullopt;
}

}  // namespace

KP_WalkPlayer::KP_WalkPlayer(std::string_view xml, std::string source, std::int32_t fps) : fps_(fps) {
  const rt::XmlDocument file = rt::XmlDocument::parse(xml, std::move(source));
  const rt::XmlElement root = file.root();
  if (root.name() != "level") root.fail("the root element of a walk must be <level>");
  std::vector<KP_WalkStep> read;
  for (const rt::XmlElement& group : root.children()) {
    const std::string_view data = group.attribute("data");
    // Splitting empty data would give one empty entry and refuse the file, so a group without
    // frames is skipped.
    if (data.empty()) continue;
    std::size_t index = 0;
    for (std::string_view entry : split(data, ' ')) {
      ++index;
      KP_WalkStep step;
      if (const auto problem = readEntry(entry, step))
        group.fail("entry " + std::to_string(index) + " \"" + std::string(entry) + "\": " + *problem);
      read.push_back(std::move(step));
    }
  }
  steps_ = std::move(read);
  // Set last, so a refused file does not switch the random functions over.
  KP_Math::pseudoRandom = true;
}

std::optional<KP_WalkStep> KP_WalkPlayer::getStep() {
  // After the last step timer_ stays at the list's length, so further calls keep returning none.
  if (timer_ >= static_cast<std::int32_t>(steps_.size())) return std::nullopt;
  return steps_[static_cast<std::size_t>(timer_++)];
}

void KP_WalkPlayer::destroy() {
  // timer_ is left alone: a later getStep goes on from the same place, with blank steps.
  for (KP_WalkStep& step : steps_) step = KP_WalkStep{};
}
