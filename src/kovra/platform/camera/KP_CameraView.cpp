/*
 * Keeps the map layers as children over an optional common background and shifts them against the
 * camera position. updateLayersView rebuilds the child list, while redrawLayers runs after the
 * camera position is set and works on the layers it is given. Sorting acts directly on the nodes
 * in a layer's container and waits for the layer's resort flag.
 */
#include "kovra/platform/camera/KP_CameraView.hpp"

#include <algorithm>
#include <limits>

#include "kovra/platform/camera/KP_LayerNodes.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/data/KP_PointerList.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_DynamicBackground.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "kovra/platform/utils/KP_Definitions.hpp"

namespace {

// Marks the camera position as not set. It spreads through arithmetic, so the pointer's world
// position is NaN too until a position is given.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

KP_CameraView::KP_CameraView(const KP_MapOptions&)
    : KP_ViewContainer(staticClassInfo()), cameraX_(NaN), cameraY_(NaN) {}

KP_CameraView::~KP_CameraView() = default;

void KP_CameraView::updateLayersView(const std::vector<KP_Layer*>& layers) {
  while (numChildren() > 0) removeViewAt(0);
  // Runs while the view is empty and before the layers are added, so the background ends up at the
  // bottom.
  updateCommonBackground();
  for (KP_Layer* layer : layers) addView(layer);
}

void KP_CameraView::clear(const std::vector<KP_Layer*>& layers) {
  cameraX_ = NaN;
  cameraY_ = NaN;
  dropCommonBackground();
  for (KP_Layer* layer : layers) layer->clear();
}

double KP_CameraView::mouseX() const { return bmdNode().mouseX() + cameraX_; }

double KP_CameraView::mouseY() const { return bmdNode().mouseY() + cameraY_; }

void KP_CameraView::setCommonBackgroundName(std::string_view name) {
  commonBackgroundName_ = name.empty() ? std::string(KP_GlobalConstants::NONE) : std::string(name);
  updateCommonBackground();
}

void KP_CameraView::dropCommonBackground() {
  // Out of the parent first, since resetting the owner below destroys a dynamic background.
  if (commonBackground_) commonBackground_->removeFromParent(true);
  commonBackground_ = nullptr;
  dynamicBackground_ = nullptr;
  ownedBackground_.reset();
}

void KP_CameraView::updateCommonBackground() {
  dropCommonBackground();
  if (commonBackgroundName_ == KP_GlobalConstants::NONE) return;
  const KP_Definition definition = KP_Definitions::getDefinition(commonBackgroundName_);
  if (KP_DynamicBackground::isExtends(definition.classInfo())) {
    std::unique_ptr<rt::Object> made = definition.construct();
    auto* background = dynamic_cast<KP_DynamicBackground*>(made.get());
    if (!background)
      throw KP_Error(toString() + ": background class \"" + commonBackgroundName_ +
                     "\" made no dynamic background.");
    // Ownership passes from the generic object pointer to the view pointer; without the release,
    // both would delete the same background.
    made.release();
    ownedBackground_.reset(background);
    dynamicBackground_ = background;
    commonBackground_ = background;
  } else {
    commonBackground_ = KP_SpriteView::create(definition.classInfo());
  }
  // At the origin of the view's parent: the redraw never moves it.
  commonBackground_->setPosition(-x(), -y());
  // Index 0 keeps it beneath the layers also when only the name changes and the layers are already
  // in place.
  addViewAt(commonBackground_, 0);
}

void KP_CameraView::redrawLayers(const std::vector<KP_Layer*>& layers, bool redrawStatic) {
  for (KP_Layer* layer : layers) {
    // A skipped static layer keeps its resort flag, so its sort is put off until the next static
    // redraw.
    if (layer->isStatic && !redrawStatic) continue;
    layer->setX(-cameraX_);
    layer->setY(-cameraY_);
    // A changed sortingPriority alone moves nothing here: the layer's resort flag has to be set as
    // well.
    if (!layer->useSorting || !layer->resort) continue;
    if (layer->isMaterial) {
      sortTiles(*layer);
    } else {
      sortObjects(*layer);
    }
  }
}

// The tiles engine numbers the tiles of a material layer in scan order; the layer's resort flag
// stays set for the engine to clear.
void KP_CameraView::sortTiles(KP_Layer& layer) {
  if (!layer.tiles) return;
  const std::size_t n = kovra::KP_LayerNodes::count(layer);
  for (KP_Tile* tile : *layer.tiles) {
    // Numbers past the container's end are skipped, which also keeps the subtraction below from
    // wrapping around. With 5 nodes, tile 1 goes to index 1, or to 5 - 1 - 1 = 3 when the sorting
    // is inverted.
    if (tile->z >= n) continue;
    const std::size_t index = layer.invertSorting ? n - tile->z - 1 : tile->z;
    kovra::KP_LayerNodes::move(layer, tile->bmdView, tile->gpuView, index);
  }
}

void KP_CameraView::sortObjects(KP_Layer& layer) {
  if (layer.objectList) {
    for (KP_ObjectPointer* p = layer.objectList->firstItem; p; p = p->next)
      if (p->object) sortingArray_.push_back(p->object);
  }
  // The sort is stable, so objects of equal priority keep their order in the stage list and do not
  // swap places between sorts.
  std::stable_sort(
      sortingArray_.begin(), sortingArray_.end(),
      [](const KP_GameObject* a, const KP_GameObject* b) { return a->sortingPriority < b->sortingPriority; });
  std::vector<rt::DisplayObject*> bmdNodes;
  std::vector<rt::gpu::Node*> gpuNodes;
  for (KP_GameObject* object : sortingArray_) {
    bmdNodes.push_back(object->bmdView());
    gpuNodes.push_back(object->gpuView());
  }
  kovra::KP_LayerNodes::moveInOrder(layer, bmdNodes, gpuNodes);
  // Emptied after each sort, because the next layer's objects are appended to the same array.
  sortingArray_.clear();
  layer.resort = false;
}
