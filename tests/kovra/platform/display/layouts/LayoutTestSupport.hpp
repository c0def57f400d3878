#pragma once
// Pictures of known sizes on the headless GPU stage, for the layout tests.
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"

namespace layouttest {

inline const rt::ClassInfo kPanel{"LayoutPanel",
                                  &rt::Object::staticClassInfo()};  // 100 x 40, origin top-left
inline const rt::ClassInfo kDot{"LayoutDot",
                                &rt::Object::staticClassInfo()};  // 10 x 10, origin in the middle

inline void registerLayoutArt() {
  static bool done = false;
  if (done) return;
  done = true;
  viewtest::registerFixtureArt();
  rt::BitmapData page(128, 64, 0xFF404040);
  KP_GpuAssets::createAtlas(
      "Layouts_0", page,
      rt::XmlDocument::parse("<TextureAtlas>"
                             "<SubTexture name='LayoutPanel' x='0' y='0' width='100' height='40'/>"
                             "<SubTexture name='LayoutDot' x='104' y='0' width='10' height='10' "
                             "pivotX='5' pivotY='5'/>"
                             "</TextureAtlas>",
                             "layout atlas"));
}

// The GPU back end with the layout art.
struct LayoutScene {
  LayoutScene() : backEnd(true) { registerLayoutArt(); }
  viewtest::BackEnd backEnd;
};

// A panel sprite scaled to the size, its origin at its top-left corner.
inline KP_SpriteView* panel(double width, double height) {
  KP_SpriteView* view = KP_SpriteView::create(kPanel);
  view->setScaleX(width / 100);
  view->setScaleY(height / 40);
  return view;
}

// A dot sprite scaled to the size, its origin in its middle.
inline KP_SpriteView* dot(double width, double height) {
  KP_SpriteView* view = KP_SpriteView::create(kDot);
  view->setScaleX(width / 10);
  view->setScaleY(height / 10);
  return view;
}

}  // namespace layouttest
