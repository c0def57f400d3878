/*
 * Gives the menu windows owned buttons, trigger listeners, a close that leads on to a screen, and
 * a pair of switches tied to the sound and music players. The players hold the real state: the
 * switches are read from them when the window goes on the stage, and a trigger writes the flipped
 * switch back.
 */
#include "game/menus/MenuWindow.hpp"

#include "game/menus/MenuViews.hpp"
#include "game/menus/SwitchButton.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"
#include "kovra/platform/media/KP_MusicPlayer.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/gpu/Node.hpp"

MenuWindow::~MenuWindow() {
  hiddenOnce_.remove();
  for (auto& handle : listeners) handle.remove();
  // The owned views are still alive here, since the vector is destroyed after this body, so they
  // can be detached before their containers are released.
  for (auto& view : owned_) view->removeFromParent();
  menuviews::releaseViews(*this);
}

GameButton* MenuWindow::createButton(KP_ViewContainer& parent, const char* iconArt, double x, double y) {
  auto* button = own<GameButton>(iconArt, "medium", ButtonColor::ORANGE);
  button->setPosition(x, y);
  parent.addView(button);
  return button;
}

void MenuWindow::onTriggered(KP_View& button, std::function<void()> action) {
  listeners.push_back(menuviews::onTrigger(button, std::move(action)));
}

void MenuWindow::closeThenChangeScreen(const std::string& screen) {
  // Drops a request still waiting from an earlier call, so only the latest screen is asked for.
  hiddenOnce_.remove();
  hiddenOnce_ = addEventListener(KP_WindowEvent::WINDOW_HIDDEN, [this, screen](rt::Event&) {
    hiddenOnce_.remove();
    changeScreen(screen);
  });
  // Comes after the listener is in place, so that the hidden event cannot be missed.
  closeWindow();
}

void MenuWindow::bindSwitches(SwitchButton& sound, SwitchButton& music) {
  sound_ = &sound;
  music_ = &music;
  listeners.push_back(
      addEventCallback(rt::gpu::Node::ADDED_TO_STAGE, [this](rt::Event&) { refreshSwitches(); }));
  onTriggered(sound, [this] {
    sound_->setEnabled(!sound_->enabled());
    KP_SoundPlayer::setClassEnabled(sound_->enabled());
    if (switched) switched();
  });
  onTriggered(music, [this] {
    music_->setEnabled(!music_->enabled());
    if (KP_MusicPlayer::classEnabled() != music_->enabled())
      KP_MusicPlayer::setClassEnabled(music_->enabled());
    if (switched) switched();
  });
}

void MenuWindow::refreshSwitches() {
  // Both pointers are null until bindSwitches has run.
  if (sound_) sound_->setEnabled(KP_SoundPlayer::classEnabled());
  if (music_) music_->setEnabled(KP_MusicPlayer::classEnabled());
}
