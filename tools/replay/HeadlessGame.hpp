#pragma once
// The game over the real art on a headless GPU stage at scale 1 (the desktop's default screen
// size unless told), stepped one frame per tick(); the level tools play and draw levels through it.
#include <memory>

#include "runtime/geom/ArgbImage.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/FrameHub.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/Window.hpp"

class Game;
class GpuAssetLoader;

class HeadlessGame {
 public:
  static constexpr int WIDTH = 960;
  static constexpr int HEIGHT = 640;

  explicit HeadlessGame(int width = WIDTH, int height = HEIGHT);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  Game& game() { return *game_; }
  void tick();
  // The picture of the last frame.
  rt::ArgbImage picture() { return gpu_.renderToImage(); }

 private:
  void bake();

  std::shared_ptr<rt::ManualClock> clock_ = std::make_shared<rt::ManualClock>();
  rt::FrameHub hub_;
  rt::Stage stage_{hub_};
  rt::Window window_;
  rt::gpu::GpuContext context_;
  rt::gpu::GpuStage gpu_;
  std::unique_ptr<GpuAssetLoader> loader_;
  std::unique_ptr<Game> game_;
};
