/*
 * Keeps a bounded trace in one process-wide state that is never destroyed, so lines can still be
 * written while other statics are being torn down.
 */
#include "runtime/lang/DebugLog.hpp"

#include <cstdio>

#include "runtime/lang/NoDestroy.hpp"

namespace rt {
namespace {
struct State {
  std::vector<std::string> lines;
  bool echo = true;
};
State& state() {
  static NoDestroy<State> s;
  return *s;
}
constexpr std::size_t kKeptLines = 1000;
}  // namespace

void DebugLog::write(std::string_view line) {
  State& s = state();
  if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin());
  s.lines.emplace_back(line);
}

const std::vector<std::string>& DebugLog::lines() { return state().lines; }
void DebugLog::clear() { state().lines.clear(); }
void DebugLog::setEcho(bool toStderr) { state().echo = toStderr; }

}  // namespace rt
