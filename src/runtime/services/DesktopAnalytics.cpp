/*
 * Turns each tracker call into one debug log line; the start line leaves out the tracking id,
 * while views and events are written in full.
 */
#include "runtime/services/DesktopAnalytics.hpp"

#include "runtime/lang/DebugLog.hpp"

namespace rt {

void DesktopAnalytics::start(const std::string&) {
  DebugLog::write("analytics: start (desktop, nothing is sent)");
}

void DesktopAnalytics::trackView(const std::string& screenName) {
  DebugLog::write("analytics: view " + screenName);
}

void DesktopAnalytics::trackEvent(const std::string& category, const std::string& action) {
  DebugLog::write("analytics: event " + category + " " + action);
}

}  // namespace rt
