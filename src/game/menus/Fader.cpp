/*
 * Runs a screen change as one reversing tween of the black layer's alpha, with middleFade() at the
 * turn and stopFade() at the end.
 */
#include "game/menus/Fader.hpp"

#include "game/app/Settings.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"

Fader::Fader() : KP_ScreenFader(true, staticClassInfo()), blackScreen_(std::make_unique<BlackScreen>()) {
  addView(blackScreen_.get());
}

Fader::~Fader() {
  // The tween holds this and the layer, which is freed right after this body.
  tweenPool()->remove(blackScreen_.get());
  blackScreen_->removeFromParent();
}

void Fader::startFade(KP_Screen* currentScreen, KP_Screen* nextScreen) {
  KP_ScreenFader::startFade(currentScreen, nextScreen);
  tweenPool()->addTween(blackScreen_.get(), {{"init_alpha", 0}, {"alpha", 1}},
                        {.time = Settings::FADE_TIME,
                         .reverse = true,
                         .onComplete = [this] { middleFade(); },
                         .onReverseComplete = [this] { stopFade(); }});
}
