#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/constatns/KP_LayerType.hpp"
#include "kovra/platform/data/KP_KovraList.hpp"
#include "kovra/platform/data/KP_PointerList.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class KP_Room;
class KP_Tile;

// One drawing layer of the map, a named container view whose type decides what it holds:
// "objects" and "sprites" layers an on-stage list of pointers to the objects they show,
// "material" layers the tiles shown, "background" layers the rooms whose backgrounds they show,
// "physic" layers nothing. The camera engines fill it; the camera view scrolls and sorts it.
class KP_Layer : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.display::KP_Layer", KP_ViewContainer)
 public:
  std::uint32_t index = 0;  // the layer's number among the registered layers
  std::string name;
  // Camera engines and the camera view work on a static layer only when a redraw of static
  // content is asked for.
  bool isStatic;
  bool useSorting;
  bool invertSorting;                               // tiles stack in reverse z order
  bool resort = false;                              // a node was appended since the layer was last sorted
  std::int32_t zIndex = 0;                          // next z number of the tiles engine
  std::unique_ptr<KP_PointerList> objectList;       // "objects" and "sprites"
  std::optional<std::vector<KP_Tile*>> tiles;       // "material"
  std::unique_ptr<KP_KovraList<KP_Room>> roomList;  // "background"
  // Framework-internal: the camera view sorts the layer by tile z instead of sortingPriority.
  bool isMaterial = false;

  KP_Layer(std::string_view name, std::string_view type, bool useSorting = false, bool invertSorting = false,
           bool isStatic = false)
      : KP_ViewContainer(staticClassInfo()),
        name(name),
        isStatic(isStatic),
        useSorting(useSorting),
        invertSorting(invertSorting),
        type_(type) {
    if (type == KP_LayerType::OBJECTS || type == KP_LayerType::SPRITES) {
      objectList = std::make_unique<KP_PointerList>();
    } else if (type == KP_LayerType::MATERIAL) {
      tiles.emplace();
      isMaterial = true;
      this->isStatic = true;
    } else if (type == KP_LayerType::BACKGROUND) {
      roomList = std::make_unique<KP_KovraList<KP_Room>>(true);
      this->isStatic = true;
    }
  }

  // Unlinks the on-stage pointers (their objects keep and later pool them), empties the tile
  // list, then removes and disposes the child views added through the container's own child
  // operations. Nodes the camera engines put into the container directly are left to them.
  virtual void clear() {
    if (objectList) objectList->removeAll();
    if (tiles) tiles->clear();
    removeAll(true);
  }

  const std::string& type() const noexcept { return type_; }

  // Display-list back end only: mouse input of the container and of its children; reads true
  // when both are on. On the GPU back end it reads false and setting it does nothing.
  virtual bool editable() const {
    const KP_BmdContainer* box = bmdContainer();
    return !gpuMode && box && box->mouseEnabled() && box->mouseChildren();
  }
  virtual void setEditable(bool value) {
    if (KP_BmdContainer* box = bmdContainer(); box && !gpuMode) {
      box->setMouseEnabled(value);
      box->setMouseChildren(value);
    }
  }

  // "KP_Layer [<name>:<type>]"
  std::string toString() const override { return "KP_Layer [" + name + ":" + type_ + "]"; }

 protected:
  std::string type_;
};
