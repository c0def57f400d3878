#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/data/KP_CellPoint.hpp"
#include "kovra/platform/utils/KP_Definition.hpp"
#include "runtime/lang/EventDispatcher.hpp"
#include "runtime/lang/Object.hpp"

class KP_Camera;
class KP_Game;
class KP_GameObject;
class KP_Layer;
class KP_LevelSettings;
class KP_Map;
class KP_MapOptions;
class KP_ObjectsGrid;
class KP_Room;
class KP_SimpleTileMaterial;
namespace rt::physics {
class Body;
}

// What describes the world of a level: the registries of layers, tile materials and object
// classes, filled once by registerAssets(), and the level's model (map, objects grid, camera,
// level settings, current room), refilled by every load. It also makes loaded objects live
// (createObject). The game derives its own core and fills the registries in registerAssets();
// the game owns the core for its whole life and binds it during its own construction.
class KP_Core : public rt::Object {
  KOVRA_CLASS("kovra.platform.core::KP_Core", rt::Object)
 public:
  // Every registered layer under its name; the level loader finds the layers of a file here.
  std::map<std::string, KP_Layer*, std::less<>> layers;
  // Every registered material, in registration order.
  std::vector<KP_SimpleTileMaterial*> materials;
  // Made when the game binds the core, before registerAssets() runs.
  std::unique_ptr<KP_Map> map;
  std::unique_ptr<KP_ObjectsGrid> objectsGrid;
  std::unique_ptr<KP_Camera> camera;
  KP_MapOptions* mapOptions = nullptr;
  // Filled by the loader from the level's settings element; a new empty bag at every unload.
  std::unique_ptr<KP_LevelSettings> levelSettings;
  // The room where play is; after a load, the start room. The camera shows it (room by room).
  KP_Room* currentRoom = nullptr;

  KP_Core();
  KP_Core(const KP_Core&) = delete;
  KP_Core& operator=(const KP_Core&) = delete;
  ~KP_Core() override;

  // Hook: registers the game's layers, materials and classes; runs once, while the game is
  // built, before the first level is loaded.
  virtual void registerAssets() {}

  // Registers the layer under its name, numbers it (its index is its place in registration
  // order, which is also the drawing order, the first at the bottom) and hands it to the
  // camera. The core keeps it for its life. A name registered before is the core error
  // "The layer with this name is already exist.".
  KP_Layer* registerLayer(std::unique_ptr<KP_Layer> layer);
  // Binds the material to the registered "material" layer of that name (its `layer` and
  // `mapOptions`) and appends it to `materials`; the core keeps it. An unregistered name is
  // the core error "There is no registered layer with this name.", a layer of another type a
  // KP_Error naming it.
  KP_SimpleTileMaterial* registerMaterial(std::unique_ptr<KP_SimpleTileMaterial> material,
                                          std::string_view layerName);
  // Every class in the class registry under its short name.
  void registerClasses(const std::vector<KP_Definition>& classes);
  template <class... Classes>
  void registerClasses() {
    registerClasses({KP_Definition::of<Classes>()...});
  }

  // The registered layer of that name; the core error "There is no registered layer with
  // this name." for any other.
  KP_Layer* getLayer(std::string_view name) const;
  // The registered layers in registration order.
  const std::vector<KP_Layer*>& layerList() const noexcept { return layerOrder_; }

  // Makes a built object live, after its name, id, transform, variables and joints are set:
  // its physics (a physics object's createPhysic, given a body that is in the space), the
  // level's shared dispatcher, onObjectCreated(), a bounds refresh from its view and its
  // filing in the objects grid, in that order. `second` is not used. The object is destroyed
  // with the level, whatever list or grid it is in by then.
  virtual void createObject(KP_GameObject* object, KP_GameObject* second = nullptr);

  // Framework-internal: the column and row of the start room, written by the loader.
  KP_CellPoint& currentRoomCell() noexcept { return currentRoomCell_; }
  // Framework-internal, called by the game's construction: makes the map, the objects grid
  // and the camera for the options, keeps the game's shared dispatcher and physics space,
  // then runs registerAssets().
  void bindGame(KP_Game& game, KP_MapOptions& options);
  KP_Game* game() const noexcept { return game_; }
  // Framework-internal, for unloading: destroys every object made live by createObject that
  // still lives (the game destroys its listed and filed objects first), then forgets the
  // level's settings, current room and start cell.
  void clearLevel();
  // How many objects made live by createObject still live.
  std::size_t liveObjectCount() const noexcept { return liveObjects_.size(); }

 private:
  std::vector<std::unique_ptr<KP_Layer>> ownedLayers_;
  std::vector<KP_Layer*> layerOrder_;
  std::vector<std::unique_ptr<KP_SimpleTileMaterial>> ownedMaterials_;
  KP_CellPoint currentRoomCell_{0, 0};
  KP_Game* game_ = nullptr;
  friend class KP_GameObject;
  void addLive(KP_GameObject& object);
  // Called by the object as it ends; the list's last object takes its place.
  void forgetLive(KP_GameObject& object) noexcept;

  // The level's live objects; each knows its place here, so it leaves in constant time and
  // without a listener of its own.
  std::vector<KP_GameObject*> liveObjects_;
};
