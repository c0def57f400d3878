#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kovra/platform/progress/KP_GameScore.hpp"
#include "runtime/stage/FrameHub.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/RecordFolder.hpp"

// Keeps progress records in named slots of the local store, the record under "score".
//
// A slot whose record is missing or unusable starts from a fresh record (an unreadable file is
// set aside by the store first, so nothing is lost silently). A write that fails leaves the
// stored record as it was; the slot is written again on the frames that follow, every
// RETRY_FRAMES frames, until a write succeeds or a newer save replaces it.
class KP_GameProgress {
 public:
  static constexpr const char* SCORE = "score";
  static constexpr int RETRY_FRAMES = 30;

  // `folder` is where the slots live; the program's folder when null.
  explicit KP_GameProgress(std::uint32_t totalLevels = 0, std::uint32_t minOpenedLevels = 1,
                           bool minimalIsBest = false, rt::RecordFolder* folder = nullptr);
  ~KP_GameProgress();
  KP_GameProgress(const KP_GameProgress&) = delete;
  KP_GameProgress& operator=(const KP_GameProgress&) = delete;

  std::shared_ptr<KP_GameScore> loadGame(const std::string& slotName);
  // Stores a clone of the record and writes the slot at once. False when the write failed and
  // waits for its retry.
  bool saveGame(const std::string& slotName, const KP_GameScore& score);
  void clearSlot(const std::string& slotName);
  std::optional<std::vector<std::string>> getSlotNames() const { return std::nullopt; }
  std::uint32_t minDiskSpace() const noexcept { return minDiskSpace_; }
  void setMinDiskSpace(std::uint32_t value) noexcept { minDiskSpace_ = value; }

  // Slots whose last write failed and waits for a retry.
  bool hasPendingWrites() const noexcept { return !pending_.empty(); }
  // Writes the waiting slots now; true when none is left waiting.
  bool retryPendingWrites();

 private:
  rt::LocalStore& openSlot(const std::string& slotName);
  std::shared_ptr<KP_GameScore> freshRecord(rt::LocalStore& slot);
  bool write(rt::LocalStore& slot);
  void scheduleRetry();

  std::uint32_t totalLevels_;
  std::uint32_t minOpenedLevels_;
  bool minimalIsBest_;
  std::uint32_t minDiskSpace_ = 1024;
  rt::RecordFolder& folder_;
  std::map<std::string, std::unique_ptr<rt::LocalStore>> slots_;
  std::set<std::string> pending_;
  rt::FrameHandle retryHandler_;
  int framesToRetry_ = 0;
};
