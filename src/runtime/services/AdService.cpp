/*
 * Keeps advert listeners by kind and turns each report of an implementation into a mailbox post
 * that calls them later. A report copies its arguments into the posted call, but the listeners are
 * looked up only at delivery, so one added between the report and its delivery is still called.
 * Every post goes through postGuarded(), which ties it to the lifetime of the service.
 */
#include "runtime/services/AdService.hpp"

namespace rt {

namespace {

// The listeners of one kind at the moment of delivery: one added by a listener waits for the
// next report.
template <class Entries>
auto listenersOf(const Entries& entries, AdKind kind) {
  // decltype does not evaluate front(), so an empty list is fine here.
  std::vector<decltype(entries.front().listener)> found;
  for (const auto& entry : entries)
    if (entry.kind == kind) found.push_back(entry.listener);
  return found;
}

}  // namespace

void AdService::onCached(AdKind kind, LocationListener listener) {
  cached_.push_back({kind, std::move(listener)});
}

void AdService::onFailedToLoad(AdKind kind, FailureListener listener) {
  failed_.push_back({kind, std::move(listener)});
}

void AdService::onDisplayed(AdKind kind, LocationListener listener) {
  displayed_.push_back({kind, std::move(listener)});
}

void AdService::postGuarded(std::function<void()> call, int afterFrames) {
  // The weak pointer expires with alive_, so the `this` captured inside `call` is not used once
  // the service is destroyed.
  mailbox_.post(
      [alive = std::weak_ptr<int>(alive_), call = std::move(call)] {
        if (!alive.expired()) call();
      },
      afterFrames);
}

void AdService::onCompleted(RewardListener listener) { completed_.push_back(std::move(listener)); }

void AdService::reportCached(AdKind kind, const std::string& location, int afterFrames) {
  postGuarded(
      [this, kind, location] {
        for (auto& listener : listenersOf(cached_, kind)) listener(location);
      },
      afterFrames);
}

void AdService::reportFailedToLoad(AdKind kind, const std::string& location, std::optional<AdError> error,
                                   int afterFrames) {
  postGuarded(
      [this, kind, location, error] {
        for (auto& listener : listenersOf(failed_, kind)) listener(location, error);
      },
      afterFrames);
}

void AdService::reportDisplayed(AdKind kind, const std::string& location, int afterFrames) {
  postGuarded(
      [this, kind, location] {
        for (auto& listener : listenersOf(displayed_, kind)) listener(location);
      },
      afterFrames);
}

void AdService::reportCompleted(const std::string& location, int reward, int afterFrames) {
  postGuarded(
      [this, location, reward] {
        // Walks a copy: a listener may call onCompleted(), whose push_back could reallocate the
        // vector under the loop.
        auto listeners = completed_;
        for (auto& listener : listeners) listener(location, reward);
      },
      afterFrames);
}

}  // namespace rt
