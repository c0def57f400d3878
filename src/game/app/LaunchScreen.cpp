/*
 * Assembles the background and the progress bar in one container, fits that container to the
 * screen and shows progress by stretching the bar's mask sideways. The constructor does all the
 * layout, renderProgress() then only changes the mask's scale, and destroy() takes everything
 * apart. mask_ points into the bar's own children, so it is valid only while the bar exists.
 */
#include "game/app/LaunchScreen.hpp"

#include "game/app/Settings.hpp"
#include "kovra/engine/filters/colorFilter/KE_AdjustColor.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/lang/Error.hpp"

LaunchScreen::LaunchScreen(const rt::Rectangle& screenSize) {
  const rt::ArtLibrary& art = rt::ArtLibrary::main();
  background_ = art.make(BACKGROUND);
  title_ = art.make(TITLE);
  preloadBar_ = art.make(BAR);
  mask_ = &findMask(*preloadBar_);
  container_.addChild(*background_);
  container_.addChild(*preloadBar_);
  addChild(container_);
  title_->setX(680);
  title_->setY(320);
  preloadBar_->setX(680);
  preloadBar_->setY(580);
  mask_->setScaleX(0);
  // The children are already in place, since setting a height scales the container by its content.
  // Copying scaleY to scaleX keeps the proportions, and only then is the width known for centring:
  // a scaled width of 1400 on a 1024 screen gives x = -188.
  container_.setHeight(screenSize.height);
  container_.setScaleX(container_.scaleY());
  container_.setX(-(container_.width() - screenSize.width) / 2);
  container_.setFilters(
      {KE_AdjustColor::getFilter(Settings::BRIGHTNESS, Settings::CONTRAST, Settings::SATURATION)});
}

LaunchScreen::~LaunchScreen() { destroy(); }

rt::DisplayObject& LaunchScreen::findMask(rt::ArtClip& bar) {
  // The mask is the bar's child instance of that name, or the child of that class.
  if (rt::DisplayObject* named = bar.getChildByName(MASK)) return *named;
  for (std::size_t i = 0; i < bar.numArtChildren(); ++i) {
    rt::ArtClip& child = bar.artChildAt(i);
    if (child.name() == MASK || child.className() == MASK) return child;
  }
  throw rt::Error(std::string("Launch screen: the art \"") + BAR + "\" has no child \"" + MASK + "\"");
}

void LaunchScreen::renderProgress(double value) {
  // Does nothing once destroy() has cleared the mask.
  if (mask_) mask_->setScaleX(value);
}

double LaunchScreen::progress() const { return mask_ ? mask_->scaleX() : 0; }

void LaunchScreen::destroy() {
  // The pointer and parent checks let destroy() run twice, by an explicit call and again from the
  // destructor. Clips leave the container before they are freed.
  if (background_ && background_->parent()) container_.removeChild(*background_);
  if (preloadBar_ && preloadBar_->parent()) container_.removeChild(*preloadBar_);
  if (container_.parent()) removeChild(container_);
  mask_ = nullptr;
  background_.reset();
  title_.reset();
  preloadBar_.reset();
}
