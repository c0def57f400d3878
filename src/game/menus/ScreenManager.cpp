/*
 * Owns the menu screens, windows, backdrop, dim layer and fader, and registers the screens,
 * windows and fades with the base manager. The constructor must build before it registers, because
 * registration takes raw pointers to what was built. After that, events drive the layout: showing
 * a screen places the backdrop, and showing or closing a window fades the shared dim layer. The
 * middle of a screen fade clears the windows and that layer at once.
 */
#include "game/menus/ScreenManager.hpp"

#include "game/app/Settings.hpp"
#include "game/assets/ArtClasses.hpp"
#include "game/menus/MenuViews.hpp"
#include "game/menus/PauseButton.hpp"
#include "game/menus/Screens.hpp"
#include "game/menus/Windows.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/events/KP_FaderEvent.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"
#include "runtime/lang/DebugLog.hpp"

ScreenManager::ScreenManager(KP_Game& game, const AppParts& parts, MenuServices services)
    : KP_ScreenManager(staticClassInfo()), parts_(withMenuParts(parts)), services_(std::move(services)) {
  build(game);
  registerAll();
  listen();
}

ScreenManager::~ScreenManager() {
  // The listeners go first, so that nothing done below can call back into the handlers while the
  // parts are being taken down.
  for (auto& handle : listeners_) handle.remove();
  clearWindows();
  tweener().remove(blackScreen_.get());
  // The members are destroyed after this body but before the base class, so each view has to leave
  // the tree here, while both sides still exist.
  blackScreen_->removeFromParent();
  fader_->removeFromParent();
  for (KP_View* screen : {static_cast<KP_View*>(mainScreen_.get()), static_cast<KP_View*>(gameScreen_.get()),
                          static_cast<KP_View*>(levelsScreen_.get())})
    screen->removeFromParent();
  background_->removeFromParent();
}

AppParts ScreenManager::withMenuParts(const AppParts& parts) {
  AppParts withMenus = parts;
  // Fills in the default only when the caller brought no factory; the caller's own parts are left
  // unchanged because this is a copy.
  if (!withMenus.makePauseButton)
    withMenus.makePauseButton = [] { return std::unique_ptr<KP_View>(std::make_unique<PauseButton>()); };
  return withMenus;
}

void ScreenManager::build(KP_Game& game) {
  blackScreen_ = std::make_unique<BlackScreen>(true);
  blackScreen_->setAlpha(0);
  background_ = std::make_unique<TiledPicture>("LaunchBackground");
  background_->setScale(Settings::menuScale);
  // Centres the scaled picture across the view, so the width is read after setScale. A width of
  // 1000 in a view of 800 gives x = -100, which hides 100 on each side.
  background_->setX(-(background_->width() - Settings::viewPort.width) / 2);
  addViewAt(background_.get(), 0);

  mainScreen_ = std::make_unique<MainScreen>(services_);
  gameScreen_ = std::make_unique<GameScreen>(game, parts_);
  levelsScreen_ = std::make_unique<LevelsScreen>(services_);
  settingsWindow_ = std::make_unique<SettingsWindow>();
  completeWindow_ = std::make_unique<CompleteWindow>();
  gameMenuWindow_ = std::make_unique<GameMenuWindow>();
  gameOverWindow_ = std::make_unique<GameOverWindow>(services_);
  // Seam: the rewarded-video window comes with the advert service.
  if (services_.makeVideoWindow) videoWindow_ = services_.makeVideoWindow();
  // These two windows report to one callback. It is looked up when a switch changes, so
  // switchesChanged may be set after construction.
  for (MenuWindow* window :
       {static_cast<MenuWindow*>(settingsWindow_.get()), static_cast<MenuWindow*>(gameMenuWindow_.get())})
    window->switched = [this] {
      if (switchesChanged) switchesChanged();
    };
  fader_ = std::make_unique<Fader>();
}

void ScreenManager::registerAll() {
  registerScreen(Screens::MAIN, mainScreen_.get());
  registerScreen(Screens::LEVELS, levelsScreen_.get());
  registerScreen(Screens::GAME, gameScreen_.get());
  registerWindow(Windows::SETTINGS, settingsWindow_.get());
  registerWindow(Windows::COMPLETE, completeWindow_.get());
  registerWindow(Windows::GAME_MENU, gameMenuWindow_.get());
  registerWindow(Windows::GAME_OVER, gameOverWindow_.get());
  if (videoWindow_) registerWindow(Windows::VIDEO_ADS, videoWindow_.get());
  // A fade belongs to one direction between two screens, so each is registered separately. Game to
  // Game covers leaving a level for another run of the same screen; changes to or from Main get no
  // fader here.
  registerFade(fader_.get(), Screens::LEVELS, Screens::GAME);
  registerFade(fader_.get(), Screens::GAME, Screens::LEVELS);
  registerFade(fader_.get(), Screens::GAME, Screens::GAME);
}

void ScreenManager::listen() {
  listeners_.push_back(addEventListener(KP_WindowEvent::SHOW_WINDOW, [this](rt::Event& e) {
    if (KP_Window* window = static_cast<KP_WindowEvent&>(e).window) onShowWindow(*window);
  }));
  listeners_.push_back(addEventListener(KP_WindowEvent::CLOSE_WINDOW, [this](rt::Event&) {
    // While a previous window remains, the dim layer stays up for it.
    if (!hasPrevWindow()) blackScreen_->fadeOut(tweener());
  }));
  listeners_.push_back(addEventListener(KP_ScreenEvent::SHOW_SCREEN, [this](rt::Event& e) {
    if (KP_Screen* screen = static_cast<KP_ScreenEvent&>(e).screen) onShowScreen(*screen);
  }));
  listeners_.push_back(addEventListener(KP_FaderEvent::MIDDLE_FADE, [this](rt::Event&) { onMiddleFade(); }));
}

void ScreenManager::showWindowByName(const std::string& name) {
  // Caught here because registerAll leaves this name unregistered when there is no video window.
  if (name == Windows::VIDEO_ADS && !videoWindow_) {
    rt::DebugLog::write("ScreenManager: no \"videoAds\" window yet");
    return;
  }
  KP_ScreenManager::showWindowByName(name);
}

void ScreenManager::onShowWindow(KP_Window& window) {
  const std::string& name = window.name();
  const bool dims = name != Windows::GAME_OVER && name != Windows::COMPLETE;
  // If the layer is already in the container, as when one window follows another, it is neither
  // added nor faded in a second time.
  if (dims && blackScreen_->parent() != screenContainer) {
    screenContainer->addView(blackScreen_.get());
    blackScreen_->fadeIn(tweener());
  }
  window.setScale(Settings::menuScale);
  // The pause menu is scaled like the others but keeps its own position.
  if (name != Windows::GAME_MENU) window.setPosition(Settings::viewPortCenter.x, Settings::viewPortCenter.y);
}

void ScreenManager::onShowScreen(KP_Screen& screen) {
  // The backdrop leaves the tree during the game but stays owned here. On the way back it is added
  // at index 0, behind the rest, unless it already has a parent.
  inGameMode_ = currentScreen() == gameScreen_.get();
  if (inGameMode_)
    background_->removeFromParent();
  else if (!background_->parent())
    addViewAt(background_.get(), 0);
  // The game screen is neither scaled nor centred here.
  if (&screen != gameScreen_.get()) {
    screen.setScale(Settings::menuScale);
    screen.setPosition(Settings::viewPortCenter.x, Settings::viewPortCenter.y);
  }
}

void ScreenManager::onMiddleFade() {
  clearWindows();
  // A fade of the dim layer still running would act on it after it is gone.
  tweener().remove(blackScreen_.get());
  blackScreen_->setAlpha(0);
  // Without a parent the layer counts as absent, so the next window that dims adds it and fades it
  // in again.
  blackScreen_->removeFromParent();
}
