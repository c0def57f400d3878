/*
 * Loads, saves and retries progress records, each in a named slot that is opened on first use and
 * then kept in slots_. The caller and the slot never share a record: a clone passes between them,
 * so a caller's changes reach the slot through saveGame. Records are flushed in write(), which
 * notes failed slots in pending_ and starts a frame callback that tries them again.
 */
#include "kovra/platform/progress/KP_GameProgress.hpp"

#include <algorithm>

#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/stage/Stage.hpp"

KP_GameProgress::KP_GameProgress(std::uint32_t totalLevels, std::uint32_t minOpenedLevels, bool minimalIsBest,
                                 rt::RecordFolder* folder)
    : totalLevels_(totalLevels),
      minOpenedLevels_(std::max<std::uint32_t>(1, minOpenedLevels)),
      minimalIsBest_(minimalIsBest),
      folder_(folder ? *folder : rt::RecordFolder::main()) {
  KP_GameScore::registerAlias();
}

// The callback captures this, so it has to stop before the object is gone.
KP_GameProgress::~KP_GameProgress() { retryHandler_.remove(); }

rt::LocalStore& KP_GameProgress::openSlot(const std::string& slotName) {
  auto& slot = slots_[slotName];
  if (!slot) slot = std::make_unique<rt::LocalStore>(folder_, slotName);
  return *slot;
}

std::shared_ptr<KP_GameScore> KP_GameProgress::freshRecord(rt::LocalStore& slot) {
  auto record = std::make_shared<KP_GameScore>();
  slot.data[SCORE] = rt::StoreValue(std::static_pointer_cast<rt::Externalizable>(record->clone()));
  write(slot);
  return record;
}

std::shared_ptr<KP_GameScore> KP_GameProgress::loadGame(const std::string& slotName) {
  rt::LocalStore& slot = openSlot(slotName);
  std::shared_ptr<KP_GameScore> record;
  auto found = slot.data.find(SCORE);
  if (found != slot.data.end() && found->second.isObject())
    record = std::dynamic_pointer_cast<KP_GameScore>(found->second.asObject());
  if (!record) {
    // A stored slot that holds no progress record is kept aside before it is replaced.
    if (found != slot.data.end()) folder_.setAside(slotName, "no progress record under \"score\"");
    record = freshRecord(slot);
  } else {
    // The slot keeps its own copy; the caller changes this one in memory.
    record = record->clone();
  }
  // A stored list of 20 levels with totalLevels_ at 25 makes init return false; the slot is then
  // set aside and a new record takes its place.
  if (!record->init(totalLevels_, minOpenedLevels_, minimalIsBest_)) {
    folder_.setAside(slotName, "the level list has " + std::to_string(record->levels->size()) +
                                   " entries, not " + std::to_string(totalLevels_));
    record = freshRecord(slot);
    // freshRecord does not call init, so the new record still needs its limits.
    record->init(totalLevels_, minOpenedLevels_, minimalIsBest_);
    rt::DebugLog::write("Изменилось количество уровней, произошла перезапись слота " + slotName);
  }
  return record;
}

bool KP_GameProgress::saveGame(const std::string& slotName, const KP_GameScore& score) {
  rt::LocalStore& slot = openSlot(slotName);
  // The slot holds this clone even if the write fails, so a retry writes the latest save, not each
  // failed one.
  slot.data[SCORE] = rt::StoreValue(std::static_pointer_cast<rt::Externalizable>(score.clone()));
  return write(slot);
}

bool KP_GameProgress::write(rt::LocalStore& slot) {
  try {
    slot.flush(minDiskSpace_);
    pending_.erase(slot.name());
    if (pending_.empty()) retryHandler_.remove();
    return true;
  } catch (const rt::Error& e) {
    rt::DebugLog::write(std::string("Progress not saved, will retry: ") + e.what());
    pending_.insert(slot.name());
    scheduleRetry();
    return false;
  }
}

void KP_GameProgress::scheduleRetry() {
  // A new failure restarts the count: one at frame 0 and another at frame 20 lead to a retry at
  // frame 50, not 30.
  framesToRetry_ = RETRY_FRAMES;
  if (retryHandler_.active()) return;
  rt::FrameHub& frames =
      KP_GlobalConstants::STAGE ? KP_GlobalConstants::STAGE->frames() : rt::FrameHub::main();
  retryHandler_ = frames.add("KP_GameProgress.retry", [this] {
    if (--framesToRetry_ > 0) return;
    framesToRetry_ = RETRY_FRAMES;
    retryPendingWrites();
  });
}

bool KP_GameProgress::retryPendingWrites() {
  // write() adds and erases names in pending_, so the loop goes over a copy.
  std::vector<std::string> names(pending_.begin(), pending_.end());
  for (const std::string& name : names) write(openSlot(name));
  return pending_.empty();
}

void KP_GameProgress::clearSlot(const std::string& slotName) {
  openSlot(slotName).clear();
  // Left in the set, the name would make the next retry write the cleared slot.
  pending_.erase(slotName);
}
