#pragma once
#include <functional>
#include <string_view>

#include "runtime/lang/EventDispatcher.hpp"

class KP_ClipView;
class KP_SpriteView;
class KP_View;
class KP_ViewContainer;

// Small helpers the menu views share.
namespace menuviews {

// A picture or a stopped clip of the art of that name, placed at (x, y) and put on top.
KP_SpriteView* addSprite(KP_ViewContainer& parent, std::string_view art, int x = 0, int y = 0);
// The same for a picture that may be large on the screen (backgrounds, the title): one larger
// than TiledPicture::TILE on a side is drawn in tiles. The view is released by releaseViews.
KP_View* addPicture(KP_ViewContainer& parent, std::string_view art, int x = 0, int y = 0);
KP_ClipView* addStoppedClip(KP_ViewContainer& parent, std::string_view art, int x = 0, int y = 0);

// Makes `area` (a picture or a clip of the control) its touch area and the control one touch
// group, and calls `pressed` once for every touch (finger or mouse) that begins on it.
rt::ListenerHandle onTouchBegan(KP_ViewContainer& control, KP_View& area, std::function<void()> pressed);

// Runs `action` on the control's "buttonTriggered".
rt::ListenerHandle onTrigger(KP_View& control, std::function<void()> action);

// Gives back the pooled views under `owner` (the plain containers, pictures and clips its
// factories made) and takes the views it does not own out of it. For destructors.
void releaseViews(KP_ViewContainer& owner);

}  // namespace menuviews

#include "kovra/platform/tweener/KP_EaseFunction.hpp"

class KP_TweenerBase;

namespace menuviews {

// One property of a view from `from` to `to`, after `delay` frames, in `time` frames.
void tweenFrom(KP_TweenerBase& tweener, KP_View& view, const char* property, double from, double to,
               int delay, int time, KP_EaseFunction ease);
// One property of a view from where it is to `to`.
void tweenTo(KP_TweenerBase& tweener, KP_View& view, const char* property, double to, int delay, int time,
             KP_EaseFunction ease);

}  // namespace menuviews
