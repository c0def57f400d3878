/*
 * Drives changes through the events that components send back. nextStep() starts a hide, the
 * SCREEN_HIDDEN listener calls it again to begin the swap, and a fader's middle and stop events
 * run middleOfChange() and endOfFade(). Windows follow a similar chain from showWindow() through
 * hideWindow() to windowHidden(), which picks the next window. An animation without tweens ends
 * inside the call that started it, so its listener has to be attached beforehand. Listener handles
 * are kept per component in listening_, where a later stage can drop them.
 */
#include "kovra/platform/display/screenManager/KP_ScreenManager.hpp"

#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/errors/KP_CoreErrors.hpp"
#include "kovra/platform/events/KP_FaderEvent.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"
#include "runtime/stage/Stage.hpp"

namespace {

// Order matters: "menu" and "game" give "menu_game", so the way back, "game_menu", needs its own
// registration.
std::string fadeKey(const std::string& first, const std::string& second) { return first + "_" + second; }

}  // namespace

void KP_ScreenManager::Listening::dropAll() {
  for (auto& handle : requests) handle.remove();
  requests.clear();
  showed.remove();
  hidden.remove();
}

KP_ScreenManager::KP_ScreenManager(const rt::ClassInfo& built)
    : KP_ViewContainer(built), tweener_(std::make_unique<KP_Tweener>()) {
  screenContainer = createViewContainer();
  windowContainer = createViewContainer();
  // Without a stage the main frame hub drives update().
  rt::FrameHub& frames =
      KP_GlobalConstants::STAGE ? KP_GlobalConstants::STAGE->frames() : rt::FrameHub::main();
  frameHandler_ = frames.add("KP_ScreenManager.update", [this] { update(); });
}

KP_ScreenManager::~KP_ScreenManager() {
  // The frame handler and the listeners capture this, so they go before the state they use.
  frameHandler_.remove();
  for (auto& [component, listening] : listening_) listening.dropAll();
  for (auto& handle : faderListeners_) handle.remove();
  // The fader is not owned and lives on, so its pool is detached before the tweener ends.
  if (currentFader_) tweener_->removePool(currentFader_->tweenPool());
  tweener_->destroy();
  // The two containers are the manager's own; the components in them are not.
  for (KP_ViewContainer* box : {screenContainer, windowContainer}) {
    box->removeAll();
    box->removeFromParent(true);
  }
}

void KP_ScreenManager::update() {
  tweener_->update();
  for (KP_Window* window : activeWindows_.getAsArray()) window->update();
  for (KP_Screen* screen : activeScreens_.getAsArray()) screen->update();
}

void KP_ScreenManager::registerFade(KP_ScreenFader* fader, const std::string& first,
                                    const std::string& second) {
  fades_[fadeKey(first, second)] = fader;
}

bool KP_ScreenManager::existFade(const KP_Screen* first, const KP_Screen* second) const {
  // A null screen means no fade, which lets callers pass an unset screen.
  return first && second && fades_.count(fadeKey(first->name(), second->name())) > 0;
}

KP_ScreenFader* KP_ScreenManager::getFader(const KP_Screen* first, const KP_Screen* second) const {
  if (!existFade(first, second)) KP_CoreErrors::faderError();
  return fades_.at(fadeKey(first->name(), second->name()));
}

KP_Screen* KP_ScreenManager::registerScreen(const std::string& name, KP_Screen* screen) {
  screen->setName(name);
  screens_[name] = screen;
  return screen;
}

KP_Window* KP_ScreenManager::registerWindow(const std::string& name, KP_Window* window) {
  window->setName(name);
  windows_[name] = window;
  return window;
}

KP_Screen* KP_ScreenManager::getScreen(const std::string& name) const {
  auto found = screens_.find(name);
  if (found == screens_.end()) KP_CoreErrors::screenError(name);
  return found->second;
}

KP_Window* KP_ScreenManager::getWindow(const std::string& name) const {
  auto found = windows_.find(name);
  if (found == windows_.end()) KP_CoreErrors::windowError(name);
  return found->second;
}

void KP_ScreenManager::runShow(KP_ScreenComponent& component) {
  // Tweens left from an interrupted animation are cleared first, so they cannot delay the end of
  // the new one. The callback is set before the hook adds tweens; if the hook adds none, the
  // tweener has nothing to complete and the end is reported directly.
  component.clearTweener();
  component.addShowedCallback();
  component.showAnimation();
  if (component.tweenerIsEmpty()) component.componentShowed();
}

void KP_ScreenManager::runHide(KP_ScreenComponent& component) {
  component.clearTweener();
  component.addHiddenCallback();
  component.hideAnimation();
  if (component.tweenerIsEmpty()) component.componentHidden();
}

void KP_ScreenManager::listenToRequests(KP_ScreenComponent& component, Listening& listening) {
  listening.requests.push_back(
      component.addEventListener(KP_ScreenEvent::CHANGE_SCREEN, [this](rt::Event& event) {
        if (!isLocked) changeScreen(static_cast<KP_ScreenEvent&>(event).name);
      }));
  listening.requests.push_back(
      component.addEventListener(KP_WindowEvent::OPEN_WINDOW, [this](rt::Event& event) {
        const std::string& name = static_cast<KP_WindowEvent&>(event).name;
        // A request for the window that is already current is ignored.
        if (!isLocked && !(currentWindow_ && currentWindow_->name() == name)) showWindowByName(name);
      }));
}

// Screens

void KP_ScreenManager::changeScreen(const std::string& name, bool forced) {
  KP_Screen* screen = getScreen(name);
  if (forced) {
    screenContainer->removeAll();
    windowContainer->removeAll();
    currentScreen_ = screen;
    dispatchEvent(KP_ScreenEvent(KP_ScreenEvent::SHOW_SCREEN, screen));
    activeScreens_.addItem(screen);
    screenContainer->addView(screen);
    screen->setLocked(lockShowedScreen);
    if (!currentFader_) runShow(*screen);
    return;
  }
  screensQueue_.push_back(screen);
  nextStep();
}

void KP_ScreenManager::nextStep() {
  // A visible screen must be hidden first, and the hidden listener then calls nextStep() again. If
  // an animation is already running, nothing is started here, because its end leads back to this
  // method.
  if (currentScreen_ && !currentScreen_->isHidden()) {
    if (!currentScreen_->isAnimatied()) hideScreen(*currentScreen_);
    return;
  }
  if (screensQueue_.empty()) return;
  // The newest request is taken first: if "a" and then "b" are requested while the old screen
  // hides, "b" is shown, and "a" follows once the show of "b" has ended.
  nextScreen_ = screensQueue_.back();
  screensQueue_.pop_back();
  if (!currentScreen_) {
    showScreen(*nextScreen_);
    return;
  }
  if (!existFade(currentScreen_, nextScreen_)) {
    // No fader is set on this path, so the MIDDLE_FADE event sent there carries null and the new
    // screen's show animation starts at once.
    middleOfChange();
    return;
  }
  KP_ScreenFader* fader = getFader(currentScreen_, nextScreen_);
  currentFader_ = fader;
  addView(fader);
  // Attached before startFade(), so a stage reached within that call is not missed.
  faderListeners_.push_back(
      fader->addEventListener(KP_FaderEvent::MIDDLE_FADE, [this](rt::Event&) { middleOfChange(); }));
  faderListeners_.push_back(
      fader->addEventListener(KP_FaderEvent::STOP_FADE, [this](rt::Event&) { endOfFade(); }));
  fader->startFade(currentScreen_, nextScreen_);
  // From here update() steps the fade along with the manager's own tweens.
  tweener_->addPool(fader->tweenPool());
  dispatchEvent(KP_FaderEvent(KP_FaderEvent::START_FADE, fader));
}

void KP_ScreenManager::hideScreen(KP_Screen& screen) {
  dispatchEvent(KP_ScreenEvent(KP_ScreenEvent::HIDE_SCREEN, &screen));
  Listening& listening = listening_[&screen];
  // A screen on its way out can no longer ask for another screen or a window.
  for (auto& handle : listening.requests) handle.remove();
  listening.requests.clear();
  // Must be in place before runHide(), which sends the event itself when the screen has no hide
  // tweens.
  listening.hidden = screen.addEventListener(KP_ScreenEvent::SCREEN_HIDDEN, [this, &screen](rt::Event&) {
    listening_[&screen].hidden.remove();
    dispatchEvent(KP_ScreenEvent(KP_ScreenEvent::SCREEN_HIDDEN, &screen));
    nextStep();
  });
  runHide(screen);
}

void KP_ScreenManager::middleOfChange() {
  dispatchEvent(KP_FaderEvent(KP_FaderEvent::MIDDLE_FADE, currentFader_));
  // The outgoing screen stays in the container, hidden, until this point, so a fader can cover it
  // before it is taken away.
  if (currentScreen_) {
    activeScreens_.removeItem(currentScreen_);
    screenContainer->removeView(currentScreen_);
  }
  if (nextScreen_) showScreen(*nextScreen_);
}

void KP_ScreenManager::showScreen(KP_Screen& screen) {
  currentScreen_ = &screen;
  dispatchEvent(KP_ScreenEvent(KP_ScreenEvent::SHOW_SCREEN, &screen));
  activeScreens_.addItem(&screen);
  screenContainer->addView(&screen);
  Listening& listening = listening_[&screen];
  listenToRequests(screen, listening);
  listening.showed = screen.addEventListener(KP_ScreenEvent::SCREEN_SHOWED, [this, &screen](rt::Event&) {
    listening_[&screen].showed.remove();
    dispatchEvent(KP_ScreenEvent(KP_ScreenEvent::SCREEN_SHOWED, &screen));
    // Requests that came in during the show animation were only queued; they are taken up here.
    if (!screensQueue_.empty()) nextStep();
  });
  // This lock lasts until the show animation ends, when componentShowed() unlocks the screen.
  screen.setLocked(lockShowedScreen);
  // Under a fader the show animation waits for endOfFade(), which finds the screen in nextScreen_.
  if (!currentFader_) {
    nextScreen_ = nullptr;
    runShow(screen);
  }
}

void KP_ScreenManager::endOfFade() {
  KP_ScreenFader* fader = currentFader_;
  dispatchEvent(KP_FaderEvent(KP_FaderEvent::STOP_FADE, fader));
  for (auto& handle : faderListeners_) handle.remove();
  faderListeners_.clear();
  if (fader) tweener_->removePool(fader->tweenPool());
  // Fader and next screen are cleared before runShow(): a show without tweens ends at once and may
  // go straight on to the next queued change, which sets both again.
  currentFader_ = nullptr;
  KP_Screen* next = std::exchange(nextScreen_, nullptr);
  if (next) runShow(*next);
}

// Windows

void KP_ScreenManager::showWindowByName(const std::string& name) {
  nextWindows_.push_back(getWindow(name));
  if (currentWindow_) {
    // If the current window is still animating, the new one waits in nextWindows_ until that
    // animation ends.
    if (!currentWindow_->isAnimatied()) hideWindow(*currentWindow_);
    return;
  }
  showLastOf(nextWindows_);
}

void KP_ScreenManager::showLastOf(std::vector<KP_Window*>& windows) {
  KP_Window* window = windows.back();
  windows.pop_back();
  showWindow(*window);
}

void KP_ScreenManager::showWindow(KP_Window& window) {
  dispatchEvent(KP_WindowEvent(KP_WindowEvent::SHOW_WINDOW, &window));
  screenContainer->setLocked(true);
  currentWindow_ = &window;
  activeWindows_.addItem(&window);
  windowContainer->addView(&window);
  Listening& listening = listening_[&window];
  // Handles left from an earlier showing would answer the same request twice.
  listening.dropAll();
  listenToRequests(window, listening);
  listening.requests.push_back(
      window.addEventListener(KP_WindowEvent::CLOSE_WINDOW, [this, &window](rt::Event&) {
        dispatchEvent(KP_WindowEvent(KP_WindowEvent::CLOSE_WINDOW, &window));
        hideWindow(window);
      }));
  listening.showed = window.addEventListener(KP_WindowEvent::WINDOW_SHOWED, [this, &window](rt::Event&) {
    listening_[&window].showed.remove();
    dispatchEvent(KP_WindowEvent(KP_WindowEvent::WINDOW_SHOWED, &window));
    if (!nextWindows_.empty()) showLastOf(nextWindows_);
  });
  window.clearTweener();
  window.addShowedCallback();
  window.showAnimation();
  // Set after showAnimation(), so it overrides a lock set by the hook; componentShowed() lifts it
  // when the animation ends.
  window.setLocked(lockShowedWindow);
  window.closed_ = false;
  if (window.tweenerIsEmpty()) window.componentShowed();
}

void KP_ScreenManager::hideWindow(KP_Window& window) {
  dispatchEvent(KP_WindowEvent(KP_WindowEvent::HIDE_WINDOW, &window));
  // Lifted as the hide begins; if another window follows, showWindow() locks the container again.
  screenContainer->setLocked(false);
  listening_[&window].hidden = window.addEventListener(KP_WindowEvent::WINDOW_HIDDEN,
                                                       [this, &window](rt::Event&) { windowHidden(window); });
  runHide(window);
}

void KP_ScreenManager::windowHidden(KP_Window& window) {
  activeWindows_.removeItem(&window);
  windowContainer->removeView(&window);
  listening_[&window].dropAll();
  if (currentWindow_ == &window) currentWindow_ = nullptr;
  // Only a window that did not ask to close comes back. With A open and B requested, A hides and
  // is stored here, B is shown, and closing B brings A back.
  if (!window.closed()) prevWindows_.push_back(&window);
  dispatchEvent(KP_WindowEvent(KP_WindowEvent::WINDOW_HIDDEN, &window));
  // Newly requested windows come before those pushed aside; the current screen is unlocked only
  // when neither kind is waiting.
  if (!nextWindows_.empty())
    showLastOf(nextWindows_);
  else if (!prevWindows_.empty())
    showLastOf(prevWindows_);
  else if (currentScreen_)
    currentScreen_->setLocked(false);
}

void KP_ScreenManager::clearWindows() {
  nextWindows_.clear();
  activeWindows_.removeAll();
  windowContainer->removeAll();
  screenContainer->setLocked(false);
  if (currentWindow_) {
    Listening& listening = listening_[currentWindow_];
    for (auto& handle : listening.requests) handle.remove();
    listening.requests.clear();
    // Without this, a hide cut short here could still run windowHidden() for a window already
    // taken away.
    listening.hidden.remove();
    currentWindow_ = nullptr;
  }
}
