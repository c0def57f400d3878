/*
 * Moves the view and physics rectangles and drives what depends on them. An update places both
 * rectangles first, lets the tiles and objects engines stream against them, and then hands the new
 * corner to the camera view, which places and sorts the layers. The engines hold the same two
 * bounds objects, so they see a move without being told. initGame has to come before the first
 * update, because the objects engine gets its lists there.
 */
#include "kovra/platform/camera/KP_Camera.hpp"

#include "kovra/platform/camera/KP_CameraView.hpp"
#include "kovra/platform/camera/KP_ObjectsCamera.hpp"
#include "kovra/platform/camera/KP_TilesCamera.hpp"
#include "kovra/platform/constatns/KP_CameraMode.hpp"
#include "kovra/platform/constatns/KP_LayerType.hpp"
#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/data/KP_ObjectsGrid.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "runtime/lang/Numbers.hpp"

KP_Camera::KP_Camera(KP_Core& core)
    : bounds(KP_Bounds::create()),
      physicBounds(KP_Bounds::create()),
      map(core.map.get()),
      mapOptions(core.mapOptions),
      core_(&core) {
  if (!map || !core.objectsGrid || !mapOptions)
    throw KP_Error("KP_Camera: the core has no map, objects grid or map options yet");
  bounds->clear();
  physicBounds->clear();
  backgroundLayer_ = std::make_unique<KP_Layer>("Room_Backgrounds", KP_LayerType::BACKGROUND);
  view = std::make_unique<KP_CameraView>(*mapOptions);
  // Both engines copy the bounds pointers out of this camera, so bounds and physicBounds have to
  // be set before either is made.
  tilesCamera = std::make_unique<KP_TilesCamera>(*this, core.materials, core);
  objectsCamera = std::make_unique<KP_ObjectsCamera>(*this, *core.objectsGrid);
  drawing_.push_back(backgroundLayer_.get());
  view->updateLayersView(drawing_);
}

KP_Camera::~KP_Camera() {
  bounds->dispose();
  physicBounds->dispose();
}

void KP_Camera::addLayer(KP_Layer* layer) {
  if (!layer) throw KP_Error("KP_Camera.addLayer: the layer is null");
  const std::string& type = layer->type();
  // A layer of any other type reaches no engine and is only drawn.
  if (type == KP_LayerType::MATERIAL) {
    tilesCamera->addLayer(layer);
  } else if (type == KP_LayerType::OBJECTS || type == KP_LayerType::SPRITES) {
    objectsCamera->addLayer(layer);
  }
  drawing_.push_back(layer);
  view->updateLayersView(drawing_);
}

void KP_Camera::initGame(KP_Game& game) {
  tilesCamera->initGame(game);
  objectsCamera->initGame(game);
}

void KP_Camera::moveTo(double x, double y) {
  freeX_ = x;
  freeY_ = y;
}

void KP_Camera::placeBounds() {
  const bool freeScroll = mapOptions->cameraMode == KP_CameraMode::FREE_SCROLL;
  double left, top, width, height, marginX, marginY;
  if (freeScroll) {
    left = freeX_;
    top = freeY_;
    width = mapOptions->viewPort ? mapOptions->viewPort->width : mapOptions->roomWidth;
    height = mapOptions->viewPort ? mapOptions->viewPort->height : mapOptions->roomHeight;
    marginX = marginY = mapOptions->cellSize;
  } else {
    // Not null here: update returns before placing the bounds when there is no current room.
    const KP_Room* room = core_->currentRoom;
    left = room->x;
    top = room->y;
    width = mapOptions->roomWidth;
    height = mapOptions->roomHeight;
    marginX = mapOptions->roomWidth;
    marginY = mapOptions->roomHeight;
  }
  bounds->setFromRectangle({0, 0, width, height}, left, top);
  // The margin is added on both sides, hence twice in the size. With rooms of 100 by 80 and the
  // current one at (100, 80), the physics bounds run from 0 to 300 across and 0 to 240 down.
  physicBounds->setFromRectangle({-marginX, -marginY, width + 2 * marginX, height + 2 * marginY}, left, top);
}

void KP_Camera::update(bool forced) {
  const bool roomByRoom = mapOptions->cameraMode != KP_CameraMode::FREE_SCROLL;
  if (roomByRoom && !core_->currentRoom) return;  // no level
  const std::int32_t oldLeft = bounds->left;
  const std::int32_t oldTop = bounds->top;
  placeBounds();
  // The corner is compared in whole pixels, so a free scroll that leaves both integers unchanged
  // does not redraw static layers.
  const bool redrawStatic = forced || bounds->left != oldLeft || bounds->top != oldTop;
  tilesCamera->update(forced);
  objectsCamera->update(redrawStatic);
  view->setCameraX(bounds->left);
  view->setCameraY(bounds->top);
  view->redrawLayers(drawing_, redrawStatic);
}

// The bounds keep their last values. A new level that starts at the same corner therefore needs a
// forced update, or its static layers are not streamed.
void KP_Camera::clear() {
  tilesCamera->clear();
  view->clear(drawing_);
}
