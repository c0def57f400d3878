// The room's background view, made from the class registry by the background name.
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_DynamicBackground.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/utils/KP_Definitions.hpp"

void KP_Room::makeBackgroundView(const std::string& backgroundClassName) {
  const KP_Definition definition = KP_Definitions::getDefinition(backgroundClassName);
  std::unique_ptr<KP_View> owned;
  KP_View* made = nullptr;
  if (KP_DynamicBackground::isExtends(definition.classInfo())) {
    std::unique_ptr<rt::Object> object = definition.construct();
    auto* background = dynamic_cast<KP_DynamicBackground*>(object.get());
    if (!background) {
      throw KP_Error(toString() + ": background class \"" + backgroundClassName +
                     "\" made no dynamic background.");
    }
    object.release();
    owned.reset(background);
    made = background;
  } else {
    made = KP_SpriteView::create(definition.classInfo());
  }
  // A second name replaces the view the first one made, so no view is left behind.
  disposeBackgroundView();
  view = made;
  ownedBackground_ = std::move(owned);
  view->setPosition(x, y);
}

void KP_Room::disposeBackgroundView() {
  if (view) view->dispose();
  view = nullptr;
  ownedBackground_.reset();
  isAdded = false;
  hasBackground = false;
}
