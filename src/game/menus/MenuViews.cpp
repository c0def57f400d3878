/*
 * Creates, wires and tears down the views that the menu screens, windows and buttons are made of.
 * The add functions put art into a parent, and the listener functions return handles which the
 * caller keeps and removes. releaseViews undoes the add functions, walking down through plain
 * containers. The tween functions turn a change of one property into a tween on the tweener passed
 * in.
 */
#include "game/menus/MenuViews.hpp"

#include <vector>

#include "game/assets/ArtClasses.hpp"
#include "game/menus/TiledPicture.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/gpu/Texture.hpp"
#include "runtime/gpu/TouchEvent.hpp"

namespace menuviews {

KP_SpriteView* addSprite(KP_ViewContainer& parent, std::string_view art, int x, int y) {
  return parent.createSpriteView(ArtClasses::byName(art), true, x, y);
}

KP_View* addPicture(KP_ViewContainer& parent, std::string_view art, int x, int y) {
  if (KP_View::gpuMode) {
    const auto texture = KP_GpuAssets::getTextureByClass(ArtClasses::byName(art));
    const rt::Rectangle& pixels = texture->pixelRegion();
    // A region of 256 by 256 stays a plain sprite, while 257 on either side makes it tiled.
    // Outside GPU mode the size is not looked at and a sprite is made.
    if (pixels.width > TiledPicture::TILE || pixels.height > TiledPicture::TILE) {
      auto* tiled = new TiledPicture(art);  // deleted by releaseViews
      tiled->setPosition(x, y);
      parent.addView(tiled);
      return tiled;
    }
  }
  return addSprite(parent, art, x, y);
}

KP_ClipView* addStoppedClip(KP_ViewContainer& parent, std::string_view art, int x, int y) {
  KP_ClipView* clip = parent.createClipView(ArtClasses::byName(art), true, 60, x, y);
  clip->stop();
  return clip;
}

rt::ListenerHandle onTouchBegan(KP_ViewContainer& control, KP_View& area, std::function<void()> pressed) {
  // Outside GPU mode nothing is hooked up: the caller gets an empty handle and `pressed` is not
  // called from here.
  if (!KP_View::gpuMode) return {};
  area.gpuNode().setTouchable(true);
  control.gpuContainer()->setTouchGroup(true);
  rt::gpu::Node* node = control.gpuContainer();
  return control.addEventCallback(rt::gpu::TouchEvent::TOUCH, [node, pressed](rt::Event& e) {
    const auto& touch = static_cast<rt::gpu::TouchEvent&>(e);
    // One call per beginning touch on this control: the event carries the other fingers too.
    for (const rt::gpu::Touch* finger : touch.getTouches(node, rt::gpu::TouchPhase::Began)) {
      (void)finger;
      pressed();
    }
  });
}

rt::ListenerHandle onTrigger(KP_View& control, std::function<void()> action) {
  return control.addEventListener("buttonTriggered", [action](rt::Event&) { action(); });
}

namespace {

// Compares the exact class, not the base: a PauseButton is also a KP_ViewContainer, but it has an
// owner of its own and must not go back to a pool.
bool isPooled(const KP_View& view) {
  const rt::ClassInfo& c = view.classInfo();
  return &c == &KP_ViewContainer::staticClassInfo() || &c == &KP_SpriteView::staticClassInfo() ||
         &c == &KP_ClipView::staticClassInfo();
}

}  // namespace

void releaseViews(KP_ViewContainer& owner) {
  // Works on a copy, because each step below takes a child out of the list being walked.
  std::vector<KP_View*> children(owner.children().begin(), owner.children().end());
  for (KP_View* child : children) {
    // This deletes whatever TiledPicture is still under the owner, so one held by a unique_ptr has
    // to leave its parent before this runs.
    if (&child->classInfo() == &TiledPicture::staticClassInfo()) {
      delete child;  // made by addPicture; its destructor leaves the parent
      continue;
    }
    if (!isPooled(*child)) {
      child->removeFromParent(false);
      continue;
    }
    // The contents go first, so that a button owned elsewhere is out of the box before the box is
    // given back.
    if (auto* box = dynamic_cast<KP_ViewContainer*>(child)) releaseViews(*box);
    child->removeFromParent(true);
  }
}

}  // namespace menuviews

#include <string>

#include "kovra/platform/tweener/KP_TweenerBase.hpp"

namespace menuviews {

// The start value travels under the property's name with "init_" in front: "scale" gives the pair
// "init_scale" and "scale".
void tweenFrom(KP_TweenerBase& tweener, KP_View& view, const char* property, double from, double to,
               int delay, int time, KP_EaseFunction ease) {
  tweener.addTween(&view, {{std::string("init_") + property, from}, {property, to}},
                   {.time = time, .delay = delay, .ease = ease});
}

void tweenTo(KP_TweenerBase& tweener, KP_View& view, const char* property, double to, int delay, int time,
             KP_EaseFunction ease) {
  tweener.addTween(&view, {{property, to}}, {.time = time, .delay = delay, .ease = ease});
}

}  // namespace menuviews
