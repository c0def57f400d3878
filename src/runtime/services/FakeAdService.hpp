#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/AdService.hpp"

namespace rt {

// A scriptable advert service for tests. Each cache request is answered by the next scripted
// load outcome (or the default one): cached after some frames, or failed with an error kind
// (or with no error). Showing a cached advert reports "displayed" on the next delivery and
// then, by the show outcome, "completed" one delivery later or nothing (the player left
// early). Every call is recorded as a line of text in `calls`.
class FakeAdService final : public AdService {
 public:
  struct LoadOutcome {
    bool cached = true;
    int afterFrames = 0;
    std::optional<AdError::Kind> error;  // when not cached; none = a failure without an error

    static LoadOutcome cachedAfter(int frames) { return {true, frames, std::nullopt}; }
    static LoadOutcome failed(std::optional<AdError::Kind> kind, int frames = 0) {
      return {false, frames, kind};
    }
  };
  enum class ShowOutcome { Completed, LeftEarly };

  using AdService::AdService;

  Platform platform() const override { return platform_; }
  void start(const std::string& appId, const std::string& appSignature) override;
  void setOption(Option option, bool on) override;
  void cache(AdKind kind, const std::string& location) override;
  bool hasCached(AdKind kind, const std::string& location) const override;
  void show(AdKind kind, const std::string& location) override;

  void setPlatform(Platform platform) noexcept { platform_ = platform; }
  // The outcomes of the next cache requests, in order; after them, `defaultLoad` answers.
  void scriptLoads(std::vector<LoadOutcome> outcomes);
  LoadOutcome defaultLoad = LoadOutcome::cachedAfter(0);
  ShowOutcome showOutcome = ShowOutcome::Completed;
  int reward = 1;

  std::vector<std::string> calls;
  std::map<Option, bool> options;
  int starts = 0;
  // Calls whose text begins with `prefix`.
  int count(const std::string& prefix) const;

 private:
  Platform platform_ = Platform::Android;
  std::deque<LoadOutcome> script_;
  std::map<std::pair<AdKind, std::string>, bool> cached_;
};

}  // namespace rt
