/*
 * Answers advert requests from a script and records them as text for a test to inspect. cache()
 * takes the next scripted outcome and posts its result, and show() uses up the cached advert and
 * reports the same way. Neither the listeners nor hasCached() see a result until the mailbox
 * delivers it.
 */
#include "runtime/services/FakeAdService.hpp"

namespace rt {

namespace {

std::string describe(AdKind kind, const std::string& location) {
  return std::string(adKindName(kind)) + " " + location;
}

}  // namespace

void FakeAdService::start(const std::string& appId, const std::string& appSignature) {
  ++starts;
  calls.push_back("start " + appId + " " + appSignature);
}

void FakeAdService::setOption(Option option, bool on) { options[option] = on; }

// Replaces whatever is left of an earlier script.
void FakeAdService::scriptLoads(std::vector<LoadOutcome> outcomes) {
  script_.assign(outcomes.begin(), outcomes.end());
}

void FakeAdService::cache(AdKind kind, const std::string& location) {
  calls.push_back("cache " + describe(kind, location));
  LoadOutcome outcome = defaultLoad;
  if (!script_.empty()) {
    outcome = script_.front();
    script_.pop_front();
  }
  if (outcome.cached) {
    // Posted ahead of the report with the same delay, so hasCached() is already true when the
    // listener runs.
    postGuarded([this, kind, location] { cached_[{kind, location}] = true; }, outcome.afterFrames);
    reportCached(kind, location, outcome.afterFrames);
  } else {
    std::optional<AdError> error;
    if (outcome.error) error = AdError{*outcome.error};
    reportFailedToLoad(kind, location, error, outcome.afterFrames);
  }
}

bool FakeAdService::hasCached(AdKind kind, const std::string& location) const {
  auto found = cached_.find({kind, location});
  return found != cached_.end() && found->second;
}

void FakeAdService::show(AdKind kind, const std::string& location) {
  calls.push_back("show " + describe(kind, location));
  if (!hasCached(kind, location)) return;
  // One cached advert serves one show; a second show() without another load reports nothing.
  cached_[{kind, location}] = false;
  reportDisplayed(kind, location);
  if (kind == AdKind::RewardedVideo && showOutcome == ShowOutcome::Completed)
    reportCompleted(location, reward, 1);
}

int FakeAdService::count(const std::string& prefix) const {
  int n = 0;
  // rfind from position 0 can match only at the start of the text; an empty prefix counts every
  // call.
  for (const auto& call : calls)
    if (call.rfind(prefix, 0) == 0) ++n;
  return n;
}

}  // namespace rt
