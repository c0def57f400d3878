#pragma once
#include <memory>
#include <vector>

#include "game/app/AppParts.hpp"
#include "kovra/platform/display/screenManager/KP_Screen.hpp"
#include "kovra/platform/tweener/KP_Tween.hpp"

class KP_Game;
class KP_GameScore;

// The "Game" screen: the game's view with the heads-up display over it (pause button, lives
// counter, current block supply, touch arrows and jump button); turns the game's end-of-level
// events into windows after fixed delays counted on the game's tweener, so a pause holds them.
//
// When the room is larger than the screen (Settings::scrollX or scrollY), the game view follows
// the hero, clamped to the room; the controls convert touches through the game view, so they
// follow the same offset.
class GameScreen : public KP_Screen {
  KOVRA_CLASS("game.app::GameScreen", KP_Screen)
 public:
  static constexpr int GAME_OVER_DELAY = 60;
  static constexpr int COMPLETE_DELAY = 80;
  static constexpr int BIG_PADDING = 80;
  static constexpr int SMALL_PADDING = 45;

  GameScreen(KP_Game& game, const AppParts& parts);
  ~GameScreen() override;

  // The progress record, set by the level flow before any level starts.
  std::shared_ptr<KP_GameScore> gameScore;

  KP_View* pauseButton() const noexcept { return btnPause_.get(); }
  KP_View* livesCounter() const noexcept { return lives_.get(); }
  KP_ViewContainer* blockContainer() const noexcept { return blockContainer_; }
  // Puts the game view where it shows the hero (only while a room does not fit the screen).
  void followHero();

 protected:
  void update() override;

 private:
  void layOut();
  void listen();
  void onPause();
  void onStartLevel();
  void onUpdateBlocks();
  void showInSlot(KP_View* supply);
  void emptySlot();
  void onLevelComplete();
  void onGameOver();
  void endLevelAfter(int frames, const char* window);
  std::uint32_t solvedLevels() const;
  void resetTouchButtons();

  KP_Game& game_;
  const AppParts& parts_;
  std::unique_ptr<KP_View> btnPause_;
  std::unique_ptr<KP_View> lives_;
  std::unique_ptr<KP_View> btnLeftRight_;
  std::unique_ptr<KP_View> btnJump_;
  KP_ViewContainer* blockContainer_ = nullptr;
  KP_View* currentBlock_ = nullptr;
  rt::ListenerHandle supplyEnds_;
  // A level sends "levelComplete" or "gameOver", never both: a death on the way into the exit
  // must not open both windows.
  bool levelEnded_ = false;
  std::shared_ptr<KP_Tween> endTimeout_;
  std::vector<rt::ListenerHandle> listeners_;
};
