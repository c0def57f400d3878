/*
 * Keeps the results of each level and turns them to and from the stored form. The level totals
 * given to init are not written out, so a record that was read or cloned needs init before its
 * counts of solved and opened levels mean anything. Level numbers start at 1 and are resolved by
 * getLevel. Reading checks the level entries and fails on the first bad one; clone writes the
 * record and reads it back, so it follows the same format.
 */
#include "kovra/platform/progress/KP_GameScore.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/storage/ClassAliases.hpp"
#include "runtime/storage/ObjectInput.hpp"
#include "runtime/storage/ObjectOutput.hpp"

namespace {

rt::StoreValue recordOrNull(const std::optional<rt::StoreValue::Record>& record) {
  return record ? rt::StoreValue(*record) : rt::StoreValue();
}

std::optional<rt::StoreValue::Record> readRecordOrNull(rt::ObjectInput& input, const char* field) {
  rt::StoreValue value = input.readObject();
  if (value.isNull()) return std::nullopt;
  if (!value.isRecord()) input.fail(std::string("`") + field + "` is not a record");
  return std::move(value.asRecord());
}

std::int32_t wholeNumber(rt::ObjectInput& input, const rt::StoreValue::Record& entry, const char* key,
                         double low, double high, std::size_t index) {
  auto found = entry.find(key);
  const std::string where = "level entry " + std::to_string(index + 1) + ": `" + key + "`";
  if (found == entry.end() || !found->second.isNumber()) input.fail(where + " is missing or not a number");
  double value = found->second.asNumber();
  // Checked before the cast, since converting a double outside the range of int32 is undefined.
  // For stars, 3 passes while 2.5, 4 and NaN fail.
  if (!std::isfinite(value) || value != std::floor(value) || value < low || value > high)
    input.fail(where + " is out of range");
  return static_cast<std::int32_t>(value);
}

KP_LevelRecord readEntry(rt::ObjectInput& input, const rt::StoreValue& value, std::size_t index) {
  if (!value.isRecord()) input.fail("level entry " + std::to_string(index + 1) + " is not a record");
  const auto& entry = value.asRecord();
  auto solved = entry.find("solved");
  if (solved == entry.end() || !solved->second.isBool())
    input.fail("level entry " + std::to_string(index + 1) + ": `solved` is missing or not a boolean");
  KP_LevelRecord record;
  record.solved = solved->second.asBool();
  record.stars = wholeNumber(input, entry, "stars", 0, 3, index);
  record.time = wholeNumber(input, entry, "time", 0, INT32_MAX, index);
  record.score = wholeNumber(input, entry, "score", INT32_MIN, INT32_MAX, index);
  return record;
}

}  // namespace

void KP_GameScore::registerAlias() {
  rt::ClassAliases::registerClassAlias(std::string(ALIAS), [] { return std::make_shared<KP_GameScore>(); });
}

// A missing list is created at full size; an existing one is never resized, and false tells the
// caller that its length does not match.
bool KP_GameScore::init(std::uint32_t totalLevels, std::uint32_t minOpenedLevels, bool minimalIsBest) {
  totalLevels_ = totalLevels;
  minOpenedLevels_ = std::max<std::uint32_t>(1, minOpenedLevels);
  this->minimalIsBest = minimalIsBest;
  if (!userData) userData.emplace();
  if (!awards) awards.emplace();
  if (!levels) {
    levels.emplace(totalLevels);
    return true;
  }
  return levels->size() == totalLevels;
}

// Stars, time and score are each judged alone, so the kept values may come from different
// attempts. With minimalIsBest, 35 beats a stored 40; without it 40 stays. An equal score is not
// better. The result is true only for a better score on a level solved earlier, so a first win
// returns false.
bool KP_GameScore::saveScore(std::int32_t stars, std::int32_t time, std::int32_t score,
                             std::uint32_t levelNumber) {
  const std::uint32_t solvedBefore = solvedLevels();
  bool result = false;
  if (KP_LevelRecord* entry = getLevel(levelNumber)) {
    entry->stars = std::max(entry->stars, stars);
    entry->time = std::max(entry->time, time);
    bool better = minimalIsBest ? score < entry->score : score > entry->score;
    if (better) {
      result = entry->solved;
      entry->score = score;
    }
    entry->solved = true;
  }
  // Comparing with the count before the call sets the flag only on the step from, say, 9 of 10 to
  // 10 of 10.
  if (solvedLevels() == totalLevels_ && solvedBefore != totalLevels_) gameComplete = true;
  return result;
}

// The pointer leads into the levels vector and is good only until that list is replaced, as
// readExternal does.
KP_LevelRecord* KP_GameScore::getLevel(std::uint32_t levelNumber) {
  if (!levels || levelNumber < 1 || levelNumber > levels->size()) return nullptr;
  return &(*levels)[levelNumber - 1];
}

// With 3 solved and 2 open from the start, 5 levels are open, or 4 if there are only 4.
std::int32_t KP_GameScore::openedLevels() const {
  return static_cast<std::int32_t>(std::min(solvedLevels() + minOpenedLevels_, totalLevels_));
}

std::uint32_t KP_GameScore::solvedLevels() const {
  if (!levels) return 0;
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < levels->size() && i < totalLevels_; ++i)
    if ((*levels)[i].solved) ++count;
  return count;
}

std::int32_t KP_GameScore::totalScore() {
  // Summed in 64 bits, then cut to 32. The field is unsigned and the result signed: a sum of -5 is
  // kept as 4294967291 and returned as -5.
  std::int64_t sum = 0;
  if (levels)
    for (const KP_LevelRecord& entry : *levels) sum += entry.score;
  totalScore_ = static_cast<std::uint32_t>(sum);
  return static_cast<std::int32_t>(totalScore_);
}

void KP_GameScore::clearScore() {
  if (levels)
    for (KP_LevelRecord& entry : *levels) entry = {};
}

void KP_GameScore::clearLevel(std::uint32_t levelNumber) {
  if (KP_LevelRecord* entry = getLevel(levelNumber)) *entry = {};
}

bool KP_GameScore::levelIsSolved(std::uint32_t levelNumber) {
  KP_LevelRecord* entry = getLevel(levelNumber);
  return entry && entry->solved;
}

std::uint32_t KP_GameScore::bestTimeLevels() const {
  if (!levels) return 0;
  return static_cast<std::uint32_t>(
      std::count_if(levels->begin(), levels->end(), [](const KP_LevelRecord& e) { return e.time >= 1000; }));
}

std::uint32_t KP_GameScore::bestSolvedLevels() const {
  if (!levels) return 0;
  return static_cast<std::uint32_t>(
      std::count_if(levels->begin(), levels->end(), [](const KP_LevelRecord& e) { return e.stars == 3; }));
}

// The copy passes the same checks as a stored record, so 4 stars in an entry make it fail.
std::shared_ptr<KP_GameScore> KP_GameScore::clone() const {
  rt::ObjectOutput output;
  writeExternal(output);
  auto copy = std::make_shared<KP_GameScore>();
  rt::ObjectInput input(output.bytes().data(), output.bytes().size(), "KP_GameScore.clone");
  copy->readExternal(input);
  return copy;
}

// The order of the fields is the format and must match readExternal. An absent list is written as
// null and reads back as absent, not as empty.
void KP_GameScore::writeExternal(rt::ObjectOutput& output) const {
  output.writeObject(recordOrNull(awards));
  output.writeObject(recordOrNull(userData));
  output.writeBoolean(minimalIsBest);
  output.writeBoolean(enableMusic);
  output.writeBoolean(enableSound);
  output.writeBoolean(gameComplete);
  output.writeUnsignedInt(totalScore_);
  if (!levels) {
    output.writeObject({});
    return;
  }
  rt::StoreValue::List list;
  list.reserve(levels->size());
  for (const KP_LevelRecord& entry : *levels)
    list.push_back(rt::StoreValue::Record{
        {"solved", entry.solved}, {"stars", entry.stars}, {"time", entry.time}, {"score", entry.score}});
  output.writeObject(std::move(list));
}

void KP_GameScore::readExternal(rt::ObjectInput& input) {
  awards = readRecordOrNull(input, "awards");
  userData = readRecordOrNull(input, "userData");
  minimalIsBest = input.readBoolean();
  enableMusic = input.readBoolean();
  enableSound = input.readBoolean();
  gameComplete = input.readBoolean();
  totalScore_ = input.readUnsignedInt();
  rt::StoreValue list = input.readObject();
  if (list.isNull()) {
    levels.reset();
    return;
  }
  if (!list.isList()) input.fail("`levels` is not a list");
  // Filled aside, so a bad entry leaves the old levels in place, though the fields above are
  // already overwritten by then.
  std::vector<KP_LevelRecord> entries;
  entries.reserve(list.asList().size());
  for (std::size_t i = 0; i < list.asList().size(); ++i)
    entries.push_back(readEntry(input, list.asList()[i], i));
  levels = std::move(entries);
}
