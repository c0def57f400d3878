#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/menus/ArrowButton.hpp"
#include "game/menus/LevelButton.hpp"
#include "game/menus/LevelsTable.hpp"
#include "game/menus/MenuServices.hpp"
#include "game/menus/ScreenBase.hpp"

class KP_GameScore;
class KP_SpriteView;

// The level list, "Levels": 45 level buttons on three pages of 15, two paging arrows, the
// button back to the title and the lives timer. The buttons show the saved progress, read
// again each time the screen goes on the stage. A touch on an open level starts it
// ("kp_startLevel"), or opens "videoAds" when no life is left.
class LevelsScreen : public ScreenBase {
  KOVRA_CLASS("game.menus::LevelsScreen", ScreenBase)
 public:
  static constexpr int TWEEN_TIME = 25;
  static constexpr int SCROLL_TWEEN_TIME = 20;
  static constexpr std::uint32_t H_SPACING = 10;
  static constexpr std::uint32_t V_SPACING = 5;
  static constexpr std::uint32_t COLS_IN_TABLE = 5;
  static constexpr std::uint32_t LEVELS_IN_TABLE = 15;
  static constexpr std::uint32_t TABLES = 3;

  explicit LevelsScreen(const MenuServices& services);
  ~LevelsScreen() override;

  // The progress record; set by the level flow before the screen is first shown.
  std::shared_ptr<KP_GameScore> gameScore;

  // Reads the progress into the buttons.
  void refresh();
  // Pages 0 to 2.
  void changePage(std::uint32_t index);
  std::uint32_t currentIndex() const noexcept { return currentIndex_; }
  LevelsTable& table(std::uint32_t index) const { return *tables_.at(index); }
  LevelsTable& currentTable() const { return *tables_[currentIndex_]; }
  // 1 to 45.
  LevelButton& levelButton(std::uint32_t number) const { return *levelButtons_.at(number - 1); }

  GameButton* btnBack;
  GameButton* btnAwards;
  GameButton* btnScores;
  ArrowButton& btnLeft() const { return *btnLeft_; }
  ArrowButton& btnRight() const { return *btnRight_; }
  // Null while the lives are not there.
  KP_View* livesTimer() const noexcept { return livesTimer_.get(); }

 protected:
  void showAnimation() override;
  void hideAnimation() override;

 private:
  void onLevelPressed(const LevelButton& button);
  void openVideoWindow();
  LevelButton& pageButton(std::uint32_t place) const;

  const MenuServices& services_;
  KP_View* background_;
  std::vector<std::unique_ptr<LevelButton>> levelButtons_;
  std::array<std::unique_ptr<LevelsTable>, TABLES> tables_;
  std::uint32_t currentIndex_ = 0;
  std::unique_ptr<ArrowButton> btnLeft_;
  std::unique_ptr<ArrowButton> btnRight_;
  std::unique_ptr<KP_View> livesTimer_;
};
