/*
 * Streams game objects between the objects grid, the stage and the physics space as the camera's
 * rectangles move. An object off stage is filed in a grid cell; when its box meets the view it
 * moves to its layer's stage list and to an update list, and on leaving it is filed again. Bodies
 * follow the wider physics bounds, and physicObjects tracks objects that have physics but are not
 * on stage. Hooks may destroy objects or start these passes again, so the walks use snapshots and
 * check each object's state anew.
 */
#include "kovra/platform/camera/KP_ObjectsCamera.hpp"

#include <algorithm>
#include <memory>

#include "kovra/platform/camera/KP_Camera.hpp"
#include "kovra/platform/core/KP_Game.hpp"
#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/data/KP_CellBounds.hpp"
#include "kovra/platform/data/KP_ObjectList.hpp"
#include "kovra/platform/data/KP_ObjectsGrid.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/objects/KP_PhysicObject.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/Space.hpp"

namespace {

// Both ends count as inside.
bool edgeIn(std::int32_t edge, std::int32_t low, std::int32_t high) { return edge >= low && edge <= high; }

}  // namespace

namespace {

// A walk's snapshot, reused across frames; walks nest when a hook changes an object's hot switch.
class KP_ObjectsCameraWalk {
 public:
  KP_ObjectsCameraWalk(std::vector<std::unique_ptr<std::vector<KP_GameObject*>>>& stack, std::size_t& depth)
      : depth_(depth) {
    // Each nesting level has its own vector behind a pointer, so growing the stack for an inner
    // walk leaves the outer walk's items valid.
    if (stack.size() <= depth) stack.push_back(std::make_unique<std::vector<KP_GameObject*>>());
    items = stack[depth].get();
    items->clear();
    ++depth_;
  }
  ~KP_ObjectsCameraWalk() {
    items->clear();
    // Walks have to end in the reverse order of their start, which scoped locals guarantee.
    --depth_;
  }
  KP_ObjectsCameraWalk(const KP_ObjectsCameraWalk&) = delete;
  KP_ObjectsCameraWalk& operator=(const KP_ObjectsCameraWalk&) = delete;

  // Copies the objects rather than the list's pointers, because streaming an object unlinks those.
  // The copies are plain pointers, so an object destroyed during the walk has to stay in memory
  // until the walk ends.
  void take(const KP_PointerList& list) {
    for (const KP_ObjectPointer* p = list.firstItem; p; p = p->next)
      if (p->object) items->push_back(p->object);
  }

  std::vector<KP_GameObject*>* items;

 private:
  std::size_t& depth_;
};

}  // namespace

KP_ObjectsCamera::KP_ObjectsCamera(KP_Camera& owner, KP_ObjectsGrid& grid)
    : KP_CameraEngine(owner),
      objectsGrid(&grid),
      cells(KP_CellBounds::create()),
      visibleCells(KP_CellBounds::create()) {}

KP_ObjectsCamera::~KP_ObjectsCamera() {
  cells->dispose();
  visibleCells->dispose();
}

void KP_ObjectsCamera::initGame(KP_Game& value) {
  KP_CameraEngine::initGame(value);
  tweener = value.tweener.get();
  dynamicObjects = &value.dynamicObjects;
  staticObjects = &value.staticObjects;
  hotObjects = &value.hotObjects;
  physicObjects = &value.physicObjects;
}

// --- Tests ---

bool KP_ObjectsCamera::objectCanBeRemoved(KP_GameObject& object, const KP_Bounds& bounds) {
  const std::int32_t px = rt::toInt32(object.x());
  const std::int32_t py = rt::toInt32(object.y());
  const bool low = px < bounds.left || py < bounds.top;
  const bool high = px > bounds.right || py > bounds.bottom;
  // A cheap test on the position alone: an object whose position lies inside the bounds stays,
  // without its box being brought up to date.
  if (low == high) return false;
  if (!object.staticBounds) object.updateBounds();
  const KP_Bounds& box = *object.bounds;
  // The whole box has to be out. With the view starting at 100, an object at x 90 whose box
  // reaches 130 stays on stage.
  if (low) return box.right <= bounds.left || box.bottom <= bounds.top;
  return box.left >= bounds.right || box.top >= bounds.bottom;
}

bool KP_ObjectsCamera::objectCanBeAdded(const KP_GameObject& object, const KP_Bounds& bounds) {
  const KP_Bounds& box = *object.bounds;
  // The last case catches a box wider than the bounds, with neither edge inside: -50 to 250 over 0
  // to 100. The object's stored box is used as it is, so a caller that knows of a move has to
  // refresh it first.
  const bool across = edgeIn(box.left, bounds.left, bounds.right) ||
                      edgeIn(box.right, bounds.left, bounds.right) ||
                      (box.left < bounds.left && box.right > bounds.right);
  const bool down = edgeIn(box.top, bounds.top, bounds.bottom) ||
                    edgeIn(box.bottom, bounds.top, bounds.bottom) ||
                    (box.top < bounds.top && box.bottom > bounds.bottom);
  return across && down;
}

// Bodies enter and leave the space by this same test of the centre, so an object on the border
// does not flip between the two.
bool KP_ObjectsCamera::objectCenterInBounds(const KP_GameObject& object, const KP_Bounds& bounds) {
  const KP_Bounds& box = *object.bounds;
  return edgeIn(box.centerX, bounds.left, bounds.right) && edgeIn(box.centerY, bounds.top, bounds.bottom);
}

void KP_ObjectsCamera::setCellsFromBounds(KP_CellBounds& range, const KP_Bounds& box) const {
  const double width = objectsGrid->cellWidth;
  const double height = objectsGrid->cellHeight;
  // With cells 50 wide, a box from 120 to 260 gives columns 2 to 5. A box wholly outside the grid,
  // or an empty grid, gives a last index below the first, and the loops then visit nothing.
  range.firstCol = std::max(0, rt::toInt32(box.left / width));
  range.firstRow = std::max(0, rt::toInt32(box.top / height));
  range.lastCol = std::min(rt::toInt32(box.right / width), std::int32_t(objectsGrid->cols) - 1);
  range.lastRow = std::min(rt::toInt32(box.bottom / height), std::int32_t(objectsGrid->rows) - 1);
}

// --- The frame's update ---

void KP_ObjectsCamera::update(bool redrawStatic) {
  // Removal files objects in the grid, where the add pass looks for them. The physics pass comes
  // last, as both of the others can put objects into physicObjects.
  checkObjectsForRemove(redrawStatic);
  checkObjectsForAdd(redrawStatic);
  if (!editorMode()) checkObjectsPhysicForRemove();
}

void KP_ObjectsCamera::checkObjectsForRemove(bool redrawStatic) {
  for (KP_Layer* layer : layers) {
    if ((layer->isStatic && !redrawStatic) || !layer->objectList) continue;
    KP_ObjectsCameraWalk walk(snapshots_, depth_);
    walk.take(*layer->objectList);
    for (KP_GameObject* object : *walk.items) {
      // The hook of an object earlier in the snapshot may have destroyed this one or taken it off
      // stage.
      if (object->destroyed() || !object->isAdded) continue;
      const bool hot = object->enableHotUpdate();
      if (hot || !objectCanBeRemoved(*object, *bounds)) continue;
      removeObjectView(*object);
      // Asked again because onRemovedFromStage has just run. The object's bodies are still in the
      // space, so it is tracked until its centre leaves the physics bounds.
      if (!editorMode() && !object->destroyed() && !object->enableHotUpdate() && object->enablePhysics())
        physicObjects->addItem(object);
    }
  }
}

void KP_ObjectsCamera::checkObjectsForAdd(bool redrawStatic) {
  setCellsFromBounds(*visibleCells, *bounds);
  setCellsFromBounds(*cells, *physicBounds);
  for (std::int32_t col = cells->firstCol; col <= cells->lastCol; ++col) {
    for (std::int32_t row = cells->firstRow; row <= cells->lastRow; ++row) {
      // A column of the grid may hold fewer cells than the range assumes.
      if (std::size_t(col) >= objectsGrid->objects.size() ||
          std::size_t(row) >= objectsGrid->objects[col].size())
        continue;
      const bool visible = visibleCells->cellInBounds(col, row);
      KP_ObjectsCameraWalk walk(snapshots_, depth_);
      walk.take(objectsGrid->objects[std::size_t(col)][std::size_t(row)]);
      for (KP_GameObject* object : *walk.items) {
        if (object->destroyed()) continue;
        // Tested before the view, so the object may join physicObjects and then go on stage at
        // once; the physics pass drops it from the list again.
        if (!editorMode() && object->enablePhysics() && !object->isActivePhysic &&
            objectCenterInBounds(*object, *physicBounds))
          addObjectPhysic(*object, true);
        if (visible && (redrawStatic || !object->layer->isStatic) && !object->isAdded &&
            objectCanBeAdded(*object, *bounds))
          addObjectView(*object);
      }
    }
  }
}

void KP_ObjectsCamera::checkObjectsPhysicForRemove() {
  physicObjects->forEachItem([&](KP_GameObject* object) {
    // On stage the object is looked after by the update lists, so only the tracking ends; its
    // bodies stay. The list shrinks while it is walked, which forEachItem has to allow.
    if (object->isAdded) {
      physicObjects->removeItem(object);
    } else if (object->isActivePhysic && !objectCenterInBounds(*object, *physicBounds)) {
      removeObjectPhysic(*object);
    } else {
      // Only a move of a whole pixel refiles the object. This also refreshes the box that the next
      // test reads.
      if (rt::toInt32(object->x()) != object->lastX || rt::toInt32(object->y()) != object->lastY)
        updateObjectInGrid(*object);
      if (objectCanBeAdded(*object, *bounds)) addObjectView(*object);
    }
  });
}

// --- Hot switch and forced redraw ---

void KP_ObjectsCamera::updateObject(KP_GameObject* object) {
  if (!object || object->destroyed() || !object->constructed()) return;
  // A hot object is updated and keeps its physics wherever it is: the remove pass skips it, and it
  // is never put into physicObjects.
  if (object->enableHotUpdate()) {
    hotObjects->addItem(object);
    KP_TweenPool& pool = object->tweenPool();
    if (!pool.hasTweener()) tweener->addPool(&pool);
    if (object->enablePhysics()) addObjectPhysic(*object, false);
    return;
  }
  hotObjects->removeItem(object);
  if (object->hasTweenPool() && object->tweenPool().hasTweener()) tweener->removePool(&object->tweenPool());
  // No longer hot, the object needs another home: an update list when it is on stage, otherwise a
  // grid cell where the add pass can find it.
  if (object->isAdded) {
    activateObject(*object);
  } else {
    updateObjectInGrid(*object);
  }
  // Streams at once instead of waiting for the next frame. With false, these two passes leave
  // static layers' stage contents alone.
  checkObjectsForRemove(false);
  checkObjectsForAdd(false);
  if (!editorMode()) checkObjectsPhysicForRemove();
}

// Puts the listed objects back into the grid and empties the lists. The next update streams them
// in again, for static layers only if it redraws those.
void KP_ObjectsCamera::forcedRedraw() {
  for (KP_ObjectList* list : {physicObjects, dynamicObjects, staticObjects, hotObjects})
    resetObjectList(*list);
}

void KP_ObjectsCamera::resetObjectList(KP_ObjectList& list) {
  list.forEachItem([&](KP_GameObject* object) {
    object->isAdded = false;
    object->isActivePhysic = false;
    object->removeFromParent();
    updateObjectInGrid(*object);
    object->onRemovedFromStage();
    // The hook may have destroyed the object, and nothing more may then be detached from it.
    if (object->destroyed()) return;
    detachTweenPool(*object);
    // The flag was cleared above, but the removal does not read it and still takes the bodies out.
    if (object->enablePhysics()) removeObjectPhysic(*object);
  });
  list.removeAll();
}

// --- Building blocks ---

void KP_ObjectsCamera::addObjectView(KP_GameObject& object) {
  KP_Layer& layer = *object.layer;
  // Set before any other step, so that a nested pass does not add the object a second time.
  object.isAdded = true;
  // Takes the object out of its grid cell while it is on stage. In editor mode it stays filed
  // there as well.
  if (!editorMode()) object.removePointers();
  layer.objectList->addItem(object.getPointer());
  addChild(layer, object.bmdView(), object.gpuView());
  if (!editorMode()) activateObject(object);
  // Not tracked in physicObjects, which is for objects off stage.
  if (object.enablePhysics() && !object.isActivePhysic) addObjectPhysic(object, false);
  object.setParent(&layer);
  // Last, so the hook finds the object fully placed; nothing touches the object after it.
  object.onAddedToStage();
}

void KP_ObjectsCamera::activateObject(KP_GameObject& object) {
  if (object.enableTweener) attachTweenPool(object);
  // Hot wins over enableUpdate, so an object enters one of the three lists here.
  if (object.enableHotUpdate()) {
    hotObjects->addItem(&object);
  } else {
    (object.enableUpdate ? dynamicObjects : staticObjects)->addItem(&object);
  }
}

void KP_ObjectsCamera::removeObjectView(KP_GameObject& object) {
  object.isAdded = false;
  // The stage pointer has to go before the object is filed, or it would remain in the layer's
  // list.
  object.removePointers();
  fileInGrid(object);
  removeChild(*object.layer, object.bmdView(), object.gpuView());
  object.onRemovedFromStage();
  object.setParent(nullptr);
  if (object.destroyed()) return;
  if (!editorMode()) {
    if (object.enableTweener) detachTweenPool(object);
    (object.enableUpdate ? dynamicObjects : staticObjects)->removeItem(&object);
  }
  // The bodies only sleep here; the physics pass takes them out of the space once the centre is
  // outside the physics bounds.
  if (object.enablePhysics())
    if (auto* physic = KP_PhysicObject::of(object)) physic->putToSleep();
}

void KP_ObjectsCamera::addObjectPhysic(KP_GameObject& object, bool addToList) {
  if (auto* physic = KP_PhysicObject::of(object)) {
    for (const auto& body : physic->bodies()) physicSpace->addBody(*body);
    for (const auto& joint : physic->joints()) physicSpace->addConstraint(*joint);
  }
  if (addToList && !object.enableHotUpdate()) physicObjects->addItem(&object);
  // Set even when the object has no physics part, so the add pass does not try it again every
  // frame.
  object.isActivePhysic = true;
}

void KP_ObjectsCamera::removeObjectPhysic(KP_GameObject& object) {
  if (auto* physic = KP_PhysicObject::of(object)) {
    for (const auto& body : physic->bodies()) physicSpace->removeBody(*body);
    for (const auto& joint : physic->joints()) physicSpace->removeConstraint(*joint);
  }
  physicObjects->removeItem(&object);
  object.isActivePhysic = false;
}

void KP_ObjectsCamera::updateObjectInGrid(KP_GameObject& object) {
  if (object.destroyed()) return;
  // The old cell is left first, since the new bounds may belong to another one.
  object.removePointers();
  object.updateBounds();
  fileInGrid(object);
}

void KP_ObjectsCamera::fileInGrid(KP_GameObject& object) {
  // Before the grid is initialized the object is left unfiled, and no pass over the cells will
  // find it.
  if (!object.destroyed() && objectsGrid->initialized()) objectsGrid->setObject(&object);
}

void KP_ObjectsCamera::attachTweenPool(KP_GameObject& object) { tweener->addPool(&object.tweenPool()); }

void KP_ObjectsCamera::detachTweenPool(KP_GameObject& object) {
  if (object.hasTweenPool()) tweener->removePool(&object.tweenPool());
}
