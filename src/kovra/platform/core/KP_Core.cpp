/*
 * Keeps the registries of layers and materials and the list of a level's live objects.
 * Registration works before and after bindGame(): what arrives early is stored and gets its camera
 * or options at binding, what arrives later gets them at once. Level objects enter through
 * createObject(), which lists them, gives them physics and the shared events and files them in the
 * grid. clearLevel() empties that list and resets the settings and room, while layers and
 * materials stay for the next load.
 */
#include "kovra/platform/core/KP_Core.hpp"

#include <utility>

#include "kovra/platform/camera/KP_Camera.hpp"
#include "kovra/platform/core/KP_Game.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/data/KP_ObjectsGrid.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/errors/KP_CoreErrors.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/errors/KP_FirstFailure.hpp"
#include "kovra/platform/map/KP_LevelSettings.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/objects/KP_PhysicObject.hpp"
#include "kovra/platform/utils/KP_Definitions.hpp"

KP_Core::KP_Core() : levelSettings(std::make_unique<KP_LevelSettings>()) {}

// Objects may outlive the core; with liveIn_ cleared, one that ends later does not reach back into
// a list that is gone.
KP_Core::~KP_Core() {
  for (KP_GameObject* object : liveObjects_) object->liveIn_ = nullptr;
}

// An object listed by another core leaves that list first, so liveIn_ and liveSlot_ describe one
// place at a time.
void KP_Core::addLive(KP_GameObject& object) {
  if (object.liveIn_ == this) return;
  if (object.liveIn_) object.liveIn_->forgetLive(object);
  object.liveIn_ = this;
  object.liveSlot_ = liveObjects_.size();
  liveObjects_.push_back(&object);
}

// Fills the gap with the last entry: removing B from [A, B, C, D] gives [A, D, C] and D's slot
// becomes 1, so order is not kept. The object must be in this list; if it is itself the last, the
// swap changes nothing.
void KP_Core::forgetLive(KP_GameObject& object) noexcept {
  KP_GameObject* last = liveObjects_.back();
  liveObjects_[object.liveSlot_] = last;
  last->liveSlot_ = object.liveSlot_;
  liveObjects_.pop_back();
  object.liveIn_ = nullptr;
}

void KP_Core::bindGame(KP_Game& game, KP_MapOptions& options) {
  if (game_) throw KP_Error("KP_Core.bindGame: the core belongs to a game already");
  game_ = &game;
  mapOptions = &options;
  map = std::make_unique<KP_Map>(options);
  objectsGrid = std::make_unique<KP_ObjectsGrid>(options);
  camera = std::make_unique<KP_Camera>(*this);
  // Whatever was registered before the core had a camera and options.
  for (KP_Layer* layer : layerOrder_) camera->addLayer(layer);
  // Materials registered before the binding got a null mapOptions.
  for (KP_SimpleTileMaterial* material : materials) material->mapOptions = mapOptions;
  // Comes last so that layers and materials registered here find the camera and options in place.
  registerAssets();
}

// --- Registries ---

KP_Layer* KP_Core::registerLayer(std::unique_ptr<KP_Layer> layer) {
  if (!layer) throw KP_Error("KP_Core.registerLayer: the layer is null");
  if (layers.contains(layer->name)) KP_CoreErrors::layerExist();
  KP_Layer* registered = layer.get();
  registered->index = static_cast<std::uint32_t>(layerOrder_.size());
  layers.emplace(registered->name, registered);
  layerOrder_.push_back(registered);
  ownedLayers_.push_back(std::move(layer));
  if (camera) camera->addLayer(registered);
  return registered;
}

KP_SimpleTileMaterial* KP_Core::registerMaterial(std::unique_ptr<KP_SimpleTileMaterial> material,
                                                 std::string_view layerName) {
  if (!material) throw KP_Error("KP_Core.registerMaterial: the material is null");
  KP_Layer* layer = getLayer(layerName);
  if (!layer->isMaterial) {
    throw KP_Error("KP_Core.registerMaterial: " + layer->toString() + " holds no tiles; material \"" +
                   material->name + "\" needs a \"material\" layer");
  }
  KP_SimpleTileMaterial* registered = material.get();
  registered->layer = layer;
  registered->mapOptions = mapOptions;
  materials.push_back(registered);
  ownedMaterials_.push_back(std::move(material));
  return registered;
}

void KP_Core::registerClasses(const std::vector<KP_Definition>& classes) {
  for (const KP_Definition& definition : classes) KP_Definitions::registerDefinition(definition);
}

KP_Layer* KP_Core::getLayer(std::string_view name) const {
  const auto found = layers.find(name);
  if (found == layers.end()) KP_CoreErrors::noLayerError();
  return found->second;
}

// --- Objects of the level ---

void KP_Core::createObject(KP_GameObject* object, KP_GameObject*) {
  if (!object) throw KP_Error("KP_Core.createObject: the object is null");
  if (object->destroyed() || !object->constructed())
    throw KP_Error("KP_Core.createObject: " + object->toString() +
                   " is not built (constructor(layer) first)");
  if (!game_) throw KP_Error("KP_Core.createObject: the core belongs to no game yet");
  if (!object->layer || !object->layer->objectList) {
    throw KP_Error("KP_Core.createObject: " + object->toString() + " is in " +
                   (object->layer ? object->layer->toString() : std::string("no layer")) +
                   ", which cannot show objects (an \"objects\" or \"sprites\" layer can)");
  }
  // Listed before physics and hooks run, so if one of them throws, clearLevel() still finds the
  // object and ends it.
  addLive(*object);
  if (object->enablePhysics())
    if (auto* physic = KP_PhysicObject::of(*object)) physic->createPhysic(game_->groundBody());
  object->globalEvents = &game_->globalEvents();
  object->onObjectCreated();
  // The hook may have destroyed the object, which must not be filed then.
  if (object->destroyed()) return;
  object->updateBounds();
  // A hook may have shown it already (a nested camera pass): on stage it has no grid pointer.
  if (object->isAdded) return;
  // Most objects come here holding no pointer node: no call for them.
  if (object->pointers_.last) object->removePointers();
  objectsGrid->setObject(object);
}

void KP_Core::clearLevel() {
  KP_FirstFailure failure;
  // Parked objects stay in memory until the next release, so every pointer here stays valid.
  const std::vector<KP_GameObject*> remaining = liveObjects_;
  // Walks a copy, since a destructor can take objects out of liveObjects_ and reorder it; one that
  // already ended through another's destructor is skipped.
  for (KP_GameObject* object : remaining) {
    if (object->liveIn_ != this || object->destroyed()) continue;
    failure.run([object] { object->destructor(); });
  }
  // Whatever is still listed, such as an object whose destructor failed, is detached so that it
  // does not call forgetLive() on the emptied list.
  for (KP_GameObject* object : liveObjects_) object->liveIn_ = nullptr;
  liveObjects_.clear();
  levelSettings = std::make_unique<KP_LevelSettings>();
  currentRoom = nullptr;
  currentRoomCell_.setValues(0, 0);
  failure.rethrow();
}
