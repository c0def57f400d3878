/*
 * Assembles the services of a desktop run, with the advert service and the URL monitors sharing
 * one mailbox.
 */
#include "runtime/services/OutsideServices.hpp"

#include "runtime/services/CurlUrlMonitor.hpp"
#include "runtime/services/DesktopAdService.hpp"
#include "runtime/services/DesktopAnalytics.hpp"
#include "runtime/services/DesktopAttribution.hpp"

namespace rt {

OutsideServices OutsideServices::desktop(ServiceMailbox& mailbox) {
  OutsideServices services;
  services.ads = std::make_unique<DesktopAdService>(mailbox);
  services.analytics = std::make_unique<DesktopAnalytics>();
  services.attribution = std::make_unique<DesktopAttribution>();
  // Captures the mailbox by reference, so it must outlive this factory and the monitors made by
  // it.
  services.makeUrlMonitor = [&mailbox](const std::string& url) -> std::unique_ptr<UrlMonitor> {
    return std::make_unique<CurlUrlMonitor>(url, CurlUrlMonitor::Timing{}, mailbox);
  };
  return services;
}

}  // namespace rt
