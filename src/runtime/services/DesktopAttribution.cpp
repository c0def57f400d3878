/*
 * Logs that a start or an event happened; of the settings, only the environment is written out.
 */
#include "runtime/services/DesktopAttribution.hpp"

#include "runtime/lang/DebugLog.hpp"

namespace rt {

void DesktopAttribution::start(const Start& settings) {
  DebugLog::write("attribution: start (" + settings.environment + ")");
}

void DesktopAttribution::trackEvent(const std::string&) { DebugLog::write("attribution: event"); }

}  // namespace rt
