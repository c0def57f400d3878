/*
 * Covers the view port with black, through a small scaled quad in GPU mode or a filled rectangle
 * otherwise. In GPU mode show() keeps one picture in the container, so a fade runs on the quad and
 * the tiled picture stands only between fades.
 */
#include "game/menus/BlackScreen.hpp"

#include <cmath>

#include "game/app/Settings.hpp"
#include "game/menus/BackSprite.hpp"
#include "kovra/platform/tweener/KP_TweenerBase.hpp"
#include "runtime/display/Graphics.hpp"
#include "runtime/gpu/Quad.hpp"

BlackScreen::BlackScreen(bool transparent) : KP_ViewContainer(staticClassInfo()), transparent_(transparent) {
  const double width = std::floor(Settings::viewPort.width);
  const double height = std::floor(Settings::viewPort.height);
  if (gpuMode) {
    blackQuad_ = std::make_unique<rt::gpu::Quad>(TEXTURE_SIZE, TEXTURE_SIZE, 0x000000);
    // An 800 wide port scales the 8 wide quad by 100.
    blackQuad_->setScaleX(width / TEXTURE_SIZE);
    blackQuad_->setScaleY(height / TEXTURE_SIZE);
    // The half alpha sits on the quad because the fades drive the alpha of the layer itself up to
    // 1.
    if (transparent) blackQuad_->setAlpha(0.5);
    gpuContainer()->addChild(blackQuad_.get());
    if (transparent) blackImage_ = std::make_unique<BackSprite>(width, height);
  } else {
    bmdContainer()->graphics().beginFill(0x000000, transparent ? 0.5 : 1);
    bmdContainer()->graphics().drawRect(0, 0, width, height);
    bmdContainer()->graphics().endFill();
  }
}

BlackScreen::~BlackScreen() {
  if (blackQuad_) blackQuad_->removeFromParent();
  if (blackImage_) blackImage_->removeFromParent();
}

void BlackScreen::show(rt::gpu::Node& picture) {
  if (!gpuMode || picture.parent() == gpuContainer()) return;
  gpuContainer()->removeChildren();
  gpuContainer()->addChild(&picture);
}

void BlackScreen::fadeIn(KP_TweenerBase& tweener) {
  tweener.addTween(this, {{"init_alpha", 0}, {"alpha", 1}}, {.time = FADE_TIME, .onComplete = [this] {
                                                               if (blackImage_) show(*blackImage_);
                                                             }});
}

void BlackScreen::fadeOut(KP_TweenerBase& tweener) {
  // An opaque layer already shows its quad, so this changes nothing there.
  if (blackQuad_) show(*blackQuad_);
  tweener.addTween(this, {{"alpha", 0}}, {.time = FADE_TIME, .onComplete = [this] { removeFromParent(); }});
}
