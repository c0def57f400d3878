#pragma once
#include <memory>
#include <vector>

class KP_Bounds;
class KP_CameraView;
class KP_Core;
class KP_Game;
class KP_Layer;
class KP_Map;
class KP_MapOptions;
class KP_ObjectsCamera;
class KP_TilesCamera;

// The window of play over the map. It holds two rectangles in world pixels, changed in place: the
// view bounds (what is shown) and the physics bounds (where off-stage objects keep their physics),
// owns the room-background layer and the camera view in which every layer is drawn, and drives the
// two engines that stream tiles, objects and their bodies as the rectangles move.
//
// Room by room (the game's mode) the view bounds are the core's current room and the camera
// position is its top-left corner, (1040, 780) for room (1, 1) in the game. In free scroll they
// are the view port's size at the position given by moveTo. The physics bounds reach beyond the
// view as far as tile bodies are kept in the space: one room on every side room by room, one
// cell in free scroll. The drawing order is the background layer, then the registered layers in
// registration order, above the common background.
class KP_Camera {
 public:
  KP_Bounds* bounds;
  KP_Bounds* physicBounds;
  KP_Map* map;
  KP_MapOptions* mapOptions;
  std::unique_ptr<KP_CameraView> view;
  bool editorMode = false;  // read by both engines on every operation
  std::unique_ptr<KP_TilesCamera> tilesCamera;
  std::unique_ptr<KP_ObjectsCamera> objectsCamera;

  // The core's map, objects grid and materials must exist.
  explicit KP_Camera(KP_Core& core);
  KP_Camera(const KP_Camera&) = delete;
  KP_Camera& operator=(const KP_Camera&) = delete;
  ~KP_Camera();

  KP_Layer* backgroundLayer() const noexcept { return backgroundLayer_.get(); }
  // A registered layer: "material" layers go to the tiles engine, "objects" and "sprites" layers
  // to the objects engine, every layer to the drawing order of the camera view.
  void addLayer(KP_Layer* layer);
  // The layers in drawing order, bottom first.
  const std::vector<KP_Layer*>& layers() const noexcept { return drawing_; }
  // Both engines, once the game's space, tweener and lists exist.
  void initGame(KP_Game& game);

  // One frame: moves both rectangles, updates the tiles engine (`forced` after a level is built),
  // the objects engine and the camera view; static layers are streamed and placed when forced or
  // when the position changed.
  void update(bool forced = false);
  // For a level that is unloaded, after its objects were destroyed: the tiles engine forgets
  // its room and bodies, the camera view drops the common background and clears every layer.
  void clear();
  // Free scroll: the world position of the view's top-left corner from the next update on.
  void moveTo(double x, double y);

 private:
  void placeBounds();

  KP_Core* core_;
  std::unique_ptr<KP_Layer> backgroundLayer_;
  std::vector<KP_Layer*> drawing_;
  double freeX_ = 0;
  double freeY_ = 0;
};
