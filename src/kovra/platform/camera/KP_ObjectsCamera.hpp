#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "kovra/platform/camera/KP_CameraEngine.hpp"

class KP_CellBounds;
class KP_GameObject;
class KP_ObjectList;
class KP_ObjectsGrid;
class KP_PointerList;
class KP_Tweener;

// The camera engine of the level's game objects. At any moment an object of a loaded level is
// either off stage, filed in the objects grid under every cell its bounds touch, or on stage, its
// node in its layer's container and its one pointer in the layer's on-stage list. As the view and
// physics bounds move, the engine shows what comes into view, hides what leaves it, puts the
// bodies of off-stage objects into the space while their centre is inside the physics bounds,
// and keeps each object in the one game list that tells the game loop how to treat it:
//
//   state           on stage  physics            game list                       filed under
//   dormant         no        no                 none                            grid cells
//   offStageActive  no        yes                physicObjects                   grid cells
//   onStage         yes       when it has any    dynamicObjects / staticObjects  its layer's list
//   hot             either    when it has any    hotObjects                      layer or grid
//
// A hot object (its hot update on) is never hidden by update() and never enters physicObjects.
// Every walk works on a snapshot taken when it starts and skips what has changed since (an
// object destroyed, shown or hidden by a hook it called), so hooks may destroy any object.
class KP_ObjectsCamera : public KP_CameraEngine {
 public:
  KP_ObjectsGrid* objectsGrid;
  KP_CellBounds* cells;         // the grid cells the physics bounds cover
  KP_CellBounds* visibleCells;  // the grid cells the view bounds cover
  KP_Tweener* tweener = nullptr;
  KP_ObjectList* dynamicObjects = nullptr;
  KP_ObjectList* staticObjects = nullptr;
  KP_ObjectList* hotObjects = nullptr;
  KP_ObjectList* physicObjects = nullptr;

  KP_ObjectsCamera(KP_Camera& camera, KP_ObjectsGrid& objectsGrid);
  ~KP_ObjectsCamera() override;

  // Also keeps the game's tweener and four object lists.
  void initGame(KP_Game& game) override;
  void clear() override {}
  // Three passes: hide what left the view, show what entered it and activate physics inside the
  // physics bounds, then walk the physics list. `redrawStatic` also streams static layers.
  void update(bool redrawStatic);
  // Brings the object in line with its hot-update switch after it changed.
  void updateObject(KP_GameObject* object);
  // Takes every object of the four game lists off stage and out of physics and files it into
  // the grid: they all end dormant.
  void forcedRedraw();
  void removeObjectPhysic(KP_GameObject& object);

  // The three tests, on the object's cached bounds.
  static bool objectCanBeRemoved(KP_GameObject& object, const KP_Bounds& bounds);
  static bool objectCanBeAdded(const KP_GameObject& object, const KP_Bounds& bounds);
  static bool objectCenterInBounds(const KP_GameObject& object, const KP_Bounds& bounds);
  // The grid cells a rectangle covers, both ends included, clamped to the grid.
  void setCellsFromBounds(KP_CellBounds& range, const KP_Bounds& bounds) const;

 private:
  void checkObjectsForRemove(bool redrawStatic);
  void checkObjectsForAdd(bool redrawStatic);
  void checkObjectsPhysicForRemove();
  void addObjectView(KP_GameObject& object);
  void activateObject(KP_GameObject& object);
  void removeObjectView(KP_GameObject& object);
  void addObjectPhysic(KP_GameObject& object, bool addToList);
  void updateObjectInGrid(KP_GameObject& object);
  void fileInGrid(KP_GameObject& object);
  void resetObjectList(KP_ObjectList& list);
  void attachTweenPool(KP_GameObject& object);
  void detachTweenPool(KP_GameObject& object);
  // The snapshots of the walks that run now, outermost first, reused from frame to frame.
  std::vector<std::unique_ptr<std::vector<KP_GameObject*>>> snapshots_;
  std::size_t depth_ = 0;
};
