#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "kovra/platform/progress/KP_LevelRecord.hpp"
#include "runtime/storage/Externalizable.hpp"
#include "runtime/storage/StoreValue.hpp"

// One player's progress: an entry per level (entry i is level i + 1) and the music and sound
// switches. The store writes it through its own field list, under the class alias below.
//
// Reading checks every field: awards and user data are records or null, each level entry is a
// record with a boolean `solved`, whole `stars` from 0 to 3, a whole, non-negative `time` and a
// whole 32-bit `score`. Anything else does not read back, so a damaged record is never taken as progress.
class KP_GameScore : public rt::Externalizable {
 public:
  static constexpr std::string_view ALIAS = "kovra.platform.progress.KP_GameScore";

  std::optional<rt::StoreValue::Record> awards;
  std::optional<rt::StoreValue::Record> userData;
  std::optional<std::vector<KP_LevelRecord>> levels;
  bool minimalIsBest = false;
  bool enableMusic = true;
  bool enableSound = true;
  bool gameComplete = false;

  // Binds the counts (minOpenedLevels raised to 1), makes empty awards and user data where
  // there are none and fresh entries when there is no level list. False when a stored list has
  // another length than totalLevels (it is left as it is).
  bool init(std::uint32_t totalLevels = 0, std::uint32_t minOpenedLevels = 1, bool minimalIsBest = false);

  // Records a result of a level (from 1); true only when an already solved level got a better
  // score. A level beyond the list changes no entry.
  bool saveScore(std::int32_t stars, std::int32_t time, std::int32_t score, std::uint32_t levelNumber);
  // The entry of the level (from 1), or null outside the list.
  KP_LevelRecord* getLevel(std::uint32_t levelNumber);
  std::int32_t openedLevels() const;
  std::uint32_t solvedLevels() const;
  // The sum of the scores, also kept as the stored total.
  std::int32_t totalScore();
  std::uint32_t storedTotalScore() const noexcept { return totalScore_; }
  std::uint32_t totalLevels() const noexcept { return totalLevels_; }
  std::uint32_t minOpenedLevels() const noexcept { return minOpenedLevels_; }

  void clearScore();
  void clearLevel(std::uint32_t levelNumber);
  bool levelIsSolved(std::uint32_t levelNumber);
  void saveAwards(rt::StoreValue::Record value) { awards = std::move(value); }
  std::uint32_t bestTimeLevels() const;
  std::uint32_t bestSolvedLevels() const;

  // A deep copy made through the store's serialisation: it holds exactly the stored fields.
  std::shared_ptr<KP_GameScore> clone() const;

  std::string_view classAlias() const override { return ALIAS; }
  void writeExternal(rt::ObjectOutput& output) const override;
  void readExternal(rt::ObjectInput& input) override;

  // Registers the class with the store under ALIAS.
  static void registerAlias();

 private:
  std::uint32_t totalScore_ = 0;
  std::uint32_t totalLevels_ = 0;
  std::uint32_t minOpenedLevels_ = 1;
};
