/*
 * Writes start, cache and show requests to the debug log and does nothing more: neither cache()
 * nor show() makes a report, so a listener waiting for a cached or failed advert is not called.
 */
#include "runtime/services/DesktopAdService.hpp"

#include "runtime/lang/DebugLog.hpp"

namespace rt {

void DesktopAdService::start(const std::string&, const std::string&) {
  DebugLog::write("ads: start (desktop, no advert network)");
}

void DesktopAdService::setOption(Option, bool) {}

void DesktopAdService::cache(AdKind kind, const std::string& location) {
  DebugLog::write("ads: cache " + std::string(adKindName(kind)) + " for " + location +
                  " (none on a desktop)");
}

void DesktopAdService::show(AdKind kind, const std::string& location) {
  DebugLog::write("ads: show " + std::string(adKindName(kind)) + " for " + location + " (none on a desktop)");
}

}  // namespace rt
