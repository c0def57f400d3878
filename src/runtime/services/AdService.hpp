#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/AdError.hpp"
#include "runtime/services/AdKind.hpp"
#include "runtime/services/ServiceMailbox.hpp"

namespace rt {

// An advert network's SDK as the app sees it: it is started with the app's credentials, caches
// and shows adverts by location, and reports what happened through listeners. Every listener
// call arrives through the mailbox, between frames, never inside the request that caused it.
class AdService {
 public:
  enum class Platform { Desktop, Android, Ios };
  enum class Option { LoadingViewForMoreApps, ConfirmClicks, AutoCache };

  using LocationListener = std::function<void(const std::string& location)>;
  using FailureListener =
      std::function<void(const std::string& location, const std::optional<AdError>& error)>;
  using RewardListener = std::function<void(const std::string& location, int reward)>;

  explicit AdService(ServiceMailbox& mailbox = ServiceMailbox::main()) : mailbox_(mailbox) {}
  virtual ~AdService() = default;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  virtual Platform platform() const = 0;
  // The credentials are never written to the log.
  virtual void start(const std::string& appId, const std::string& appSignature) = 0;
  virtual void setOption(Option option, bool on) = 0;
  virtual void cache(AdKind kind, const std::string& location) = 0;
  virtual bool hasCached(AdKind kind, const std::string& location) const = 0;
  virtual void show(AdKind kind, const std::string& location) = 0;

  // Listeners are called in the order they were added; adding one twice calls it twice.
  void onCached(AdKind kind, LocationListener listener);
  void onFailedToLoad(AdKind kind, FailureListener listener);
  void onDisplayed(AdKind kind, LocationListener listener);
  void onCompleted(RewardListener listener);

 protected:
  // Called by implementations: posts the listener calls to the mailbox.
  void reportCached(AdKind kind, const std::string& location, int afterFrames = 0);
  void reportFailedToLoad(AdKind kind, const std::string& location, std::optional<AdError> error,
                          int afterFrames = 0);
  void reportDisplayed(AdKind kind, const std::string& location, int afterFrames = 0);
  void reportCompleted(const std::string& location, int reward, int afterFrames = 0);
  ServiceMailbox& mailbox() noexcept { return mailbox_; }
  // Posts a call that is dropped when this service is gone by the time it is due.
  void postGuarded(std::function<void()> call, int afterFrames);

 private:
  template <class Listener>
  struct ByKind {
    AdKind kind;
    Listener listener;
  };
  ServiceMailbox& mailbox_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<ByKind<LocationListener>> cached_;
  std::vector<ByKind<FailureListener>> failed_;
  std::vector<ByKind<LocationListener>> displayed_;
  std::vector<RewardListener> completed_;
};

}  // namespace rt
