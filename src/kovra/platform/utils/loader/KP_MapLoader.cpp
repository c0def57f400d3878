/*
 * Builds a level in the core from its XML. A load clears the old ids, reads the file, checks what
 * it names against the registries, and only then sizes the map and adds the rooms with their
 * tiles, objects, variables and joints. The checks and the build walk rooms, layers and objects in
 * the same order and skip the same things. Two results depend on this: the class definitions found
 * by the checks are taken up one by one by the build, and the ids and joints are replayed in
 * advance as the build will make them.
 */
#include "kovra/platform/utils/loader/KP_MapLoader.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "kovra/platform/camera/KP_Camera.hpp"
#include "kovra/platform/camera/KP_CameraView.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/constatns/KP_MaterialCodes.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/data/KP_ObjectsGrid.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "kovra/platform/map/KP_LevelSettings.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/views/KP_TileArtLookup.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "kovra/platform/objects/KP_IdRegistry.hpp"
#include "kovra/platform/objects/KP_Joint.hpp"
#include "kovra/platform/objects/KP_SpriteObject.hpp"
#include "kovra/platform/objects/KP_Variables.hpp"
#include "kovra/platform/utils/KP_Definitions.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

constexpr std::string_view SIMPLE_OBJECT = "simple_object";
constexpr std::string_view PHYSIC_OBJECT = "physic_object";
constexpr std::string_view SPRITE_OBJECT = "sprite_object";
constexpr double PREVIEW_ALPHA = 0.35;

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Runs one step of the build; a failure is reported with the file and the element.
template <class Step>
decltype(auto) guarded(const KP_LevelFile& file, const KP_LevelFile::Element& element, Step&& step) {
  try {
    // The return type passes references through, so a step that gives a reference, such as the
    // class lookup in checkObject, does not end in a copy.
    return step();
  } catch (const std::exception& failure) {
    throw KP_Error(file.describe(element, failure.what()));
  }
}

// Whether a row is only empty cells, "* " for each of the room's columns (the last blank may be
// left out): most rows of a room are air, and such a row makes and checks no tile.
bool isAirRow(std::string_view cells, std::uint32_t roomCols) {
  static constexpr std::size_t kMostCols = 64;
  static constexpr auto kAir = [] {
    std::array<char, 2 * kMostCols> air{};
    for (std::size_t i = 0; i < air.size(); ++i) air[i] = i % 2 == 0 ? '*' : ' ';
    return air;
  }();
  // For 3 columns full is 6, so only texts of 6 characters ("* * * ") or 5 ("* * *") are compared.
  // Any other length, or a room of more than 64 columns, answers false; the caller then parses the
  // row, which costs time but gives the same tiles.
  const std::size_t full = 2 * std::size_t(roomCols);
  if (full > kAir.size() || (cells.size() != full && cells.size() + 1 != full)) return false;
  return cells == std::string_view(kAir.data(), cells.size());
}

// Why a code of a known material makes no tile; out of line, so the check of every code carries
// none of the message's work.
[[noreturn]] [[gnu::noinline]] void throwBadTileCode(const KP_LevelFile& file, const KP_LevelFile::Row& row,
                                                     std::uint32_t col, std::string_view code) {
  const std::string where = "tile code " + quoted(code) + " in column " + rt::numberToText(col);
  if (code.size() > 3) throw KP_Error(file.describe(row.element, where + " is longer than three characters"));
  // The code has a material and so at least one letter, which keeps substr(1, 1) from throwing; a
  // one-letter code gives an empty text here.
  const std::int32_t shape = KP_MaterialCodes::getIndex(code.substr(1, 1));
  throw KP_Error(file.describe(row.element, where + ": shape " + rt::numberToText(shape) +
                                                " is past the last shape " +
                                                rt::numberToText(KP_TileShapeType::TOTAL_SHAPES - 1)));
}

void unableToSet(const std::string& name, const rt::Object& target) {
  rt::DebugLog::write("Unable to set " + name + " in " + target.toString());
}

// By the class information rather than a dynamic_cast, which costs more than the assignment.
template <class T>
T* as(rt::Object& target) noexcept {
  // static_cast checks nothing at run time, so the isA test has to come first.
  return target.classInfo().isA(T::staticClassInfo()) ? static_cast<T*>(&target) : nullptr;
}

// The object a dotted part of a variable name leads to, or null.
rt::Object* subObject(rt::Object& target, std::string_view part) {
  // A game object answers for its own parts and a room offers only its settings. Any other target
  // gives null, which ends the walk in applyVariable.
  if (auto* object = as<KP_GameObject>(target)) return object->variableTarget(part);
  if (auto* room = as<KP_Room>(target)) return part == "settings" ? room->settings.get() : nullptr;
  return nullptr;
}

// Three kinds of target are told apart: a game object decides for itself, a settings bag takes any
// name, and the rest go through their reflected properties. False means that the name is not
// known, and the caller logs it.
bool assign(rt::Object& target, std::string_view name, const KP_VariableValue& value) {
  if (auto* object = as<KP_GameObject>(target)) return object->setVariable(name, value);
  if (auto* bag = as<KP_SettingsBag>(target)) {
    bag->set(name, value);
    return true;
  }
  const std::optional<rt::PropertyRef> property = target.resolveProperty(name);
  if (!property) return false;
  // Properties are written as numbers, so a boolean one gets exactly 1 or 0 whatever number the
  // value would give.
  target.writeProperty(*property, property->kind() == rt::PropertyKind::Boolean
                                      ? (KP_Variables::asFlag(value) ? 1 : 0)
                                      : KP_Variables::asNumber(value));
  return true;
}

}  // namespace

KP_MapLoader::KP_MapLoader(KP_Core& core, double scaleCoeff, bool editorMode)
    : core_(core), scaleCoeff_(scaleCoeff), editorMode_(editorMode) {}

void KP_MapLoader::takeRegistries() {
  // Taken once, at the first load: a layer or material registered with the core later is not seen
  // by this loader.
  layers_ = core_.layers;
  // Materials are filed by the first letter of their code. Two materials with the same first
  // letter share one slot, and the later one in the core's list stays.
  for (KP_SimpleTileMaterial* material : core_.materials)
    if (material && !material->code.empty())
      materials_[static_cast<unsigned char>(material->code[0])] = material;
  initialized_ = true;
}

KP_Layer* KP_MapLoader::registeredLayer(std::string_view name) const {
  const auto found = layers_.find(name);
  return found == layers_.end() ? nullptr : found->second;
}

KP_SimpleTileMaterial* KP_MapLoader::materialOf(std::string_view code) const {
  if (code.empty()) return nullptr;
  // The cast keeps the index from going negative for characters above 127 where char is signed.
  return materials_[static_cast<unsigned char>(code[0])];
}

// --- Loading ---

void KP_MapLoader::loadMap(std::string_view xml, const std::string& source) {
  // Ids of an earlier level must be gone before the build, which finds joints and partners by id,
  // and checkJoints replays the ids from an empty registry. They are cleared before the file is
  // read, so a refused file has cleared them too.
  KP_Joint::clearIDs();
  KP_GameObject::clearIDs();
  // Must come before the checks: without the layers, every object would be skipped as lying on an
  // unregistered one.
  if (!initialized_) takeRegistries();
  const KP_LevelFile file = KP_LevelFile::read(xml, source);
  // The classes kept point into this file: none outlives the load.
  try {
    // Looks only at the file and the registries, so a level refused here has not yet changed the
    // map.
    check(file);
    build(file);
  } catch (...) {
    forgetCheckedClasses();
    throw;
  }
  forgetCheckedClasses();
}

void KP_MapLoader::build(const KP_LevelFile& file) {
  // The grid is set up from the map, so the map needs its size first, and rooms are added after
  // both.
  core_.map->init(file.cols, file.rows);
  core_.objectsGrid->init(*core_.map);
  // Called for a file without a common background too, with an empty name, so that the name from
  // an earlier level is replaced.
  guarded(file, file.rootElement,
          [&] { core_.camera->view->setCommonBackgroundName(file.commonBackground.value_or("")); });
  if (file.settings)
    for (const auto& [name, value] : *file.settings) core_.levelSettings->set(name, value);

  // The start room is the last one marked selected, or the last of the file when none is. Of rooms
  // A, B and C with A and B selected it is B. Reading refuses a level without rooms, so start is
  // not null when it is used.
  KP_Room* last = nullptr;
  KP_Room* start = nullptr;
  for (const KP_LevelFile::Room& entry : file.rooms) {
    last = addRoom(file, entry);
    if (last->selected()) start = last;
  }
  if (!start) start = last;
  core_.currentRoomCell().setValues(start->col, start->row);
  core_.currentRoom = start;
}

void KP_MapLoader::forgetCheckedClasses() noexcept {
  // The index goes back together with the list: with an old index the first objects of the next
  // load would not match their entries and would be looked up by name.
  checkedClasses_.clear();
  nextChecked_ = 0;
}

KP_Room* KP_MapLoader::addRoom(const KP_LevelFile& file, const KP_LevelFile::Room& entry) {
  KP_Room* room = guarded(file, entry.element, [&] { return core_.map->addRoom(entry.col, entry.row); });
  room->editorMode = editorMode_;
  guarded(file, entry.element, [&] { room->setBackgroundName(entry.background); });
  room->setSelected(entry.selected);
  addTiles(file, entry, *room);
  for (const KP_LevelFile::Layer& layerEntry : entry.layers) {
    KP_Layer* layer = registeredLayer(layerEntry.name);
    if (!layer) continue;  // objects of an unregistered layer are not made, their ids stay free
    for (const KP_LevelFile::Object& object : layerEntry.objects) addObject(file, object, room, layer);
  }
  // Applied after everything else of the room, so a property set here is not overwritten by the
  // steps above.
  if (entry.variables)
    for (const KP_LevelFile::Variable& variable : *entry.variables) applyVariable(*room, variable);
  return room;
}

void KP_MapLoader::addTiles(const KP_LevelFile& file, const KP_LevelFile::Room& entry, KP_Room& room) {
  const KP_MapOptions& options = *core_.mapOptions;
  // Not named again, but its lifetime counts: it spans the making of all tiles of this room, so it
  // must stay a named local ahead of the loop.
  const KP_TileArtLookup::RoomBuild sharedTextures;
  // Rows past the room's height are ignored. checkTiles stops at the same rows and columns; if the
  // two differed, a code could reach createTileByCode unchecked.
  for (std::uint32_t row = 0; row < entry.rows.size() && row < options.roomRows; ++row) {
    const KP_LevelFile::Row& rowEntry = entry.rows[row];
    if (isAirRow(rowEntry.cells, options.roomCols)) continue;
    KP_LevelFile::forEachCode(
        rowEntry.cells, options.roomCols, [&](std::uint32_t col, std::string_view code) {
          KP_SimpleTileMaterial* material = materialOf(code);
          if (!material) return;  // no material of that code: nothing is added
          KP_Tile* tile = guarded(file, rowEntry.element,
                                  [&] { return material->createTileByCode(code, &room, col, row); });
          if (editorMode_ && tile->view)
            tile->view->setAlpha(material->transparentPreview ? PREVIEW_ALPHA : 1);
        });
  }
}

KP_GameObject* KP_MapLoader::addObject(const KP_LevelFile& file, const KP_LevelFile::Object& entry,
                                       KP_Room* room, KP_Layer* layer) {
  // Declared outside the try so that the handler can tell whether there is an object to end.
  KP_GameObject* object = nullptr;
  try {
    object = makeObject(entry);
    object->setName(entry.name);
    object->constructor(layer);
    // Set before the joints, and in file order: checkJoints worked out the ids by claiming them in
    // this order, and a later object finds this one by its id as a joint partner.
    object->setID(entry.id);
    object->setSelected(editorMode_ && entry.selected);
    object->editorMode = editorMode_;
    placeObject(entry, *object, *room);
    // Applied after the entry's own attributes, so a variable for the same property wins over the
    // attribute, and a later variable over an earlier one.
    if (entry.variables)
      for (const KP_LevelFile::Variable& variable : *entry.variables) applyVariable(*object, variable);
    addJoints(entry, *object);
    // Comes last because the core takes the bounds from the transform, which the variables above
    // may still have changed.
    core_.createObject(object, nullptr);
  } catch (const std::exception& failure) {
    // A half-built object is in no list and no grid cell: it ends here.
    if (object) {
      // A second failure during the clean-up is dropped, so that the error reported is the one
      // that stopped the build.
      try {
        object->destructor();
      } catch (...) {
      }
    }
    throw KP_Error(file.describe(entry.element, failure.what()));
  }
  return object;
}

KP_GameObject* KP_MapLoader::makeObject(const KP_LevelFile::Object& entry) {
  // The className of a sprite object names its art and not a class to construct, so it does not go
  // through classOf, and checkObject files no entry for it.
  if (entry.type == SPRITE_OBJECT) return KP_GameObject::make<KP_SpriteObject>(entry.className);
  return KP_GameObject::adopt(classOf(entry).construct());
}

// The objects are built in the order they were checked; an object built outside a load, or out
// of that order, looks its class up.
const KP_Definition& KP_MapLoader::classOf(const KP_LevelFile::Object& entry) {
  // Matched by address, so the entry must be the very one that was checked. The index moves on
  // only at a match. For a simple object, a sprite and a physic object the list holds two entries,
  // and the sprite never asks for one.
  if (nextChecked_ < checkedClasses_.size() && checkedClasses_[nextChecked_].object == &entry)
    return *checkedClasses_[nextChecked_++].definition;
  return KP_Definitions::getDefinition(entry.className);
}

void KP_MapLoader::placeObject(const KP_LevelFile::Object& entry, KP_GameObject& object,
                               const KP_Room& room) const {
  const KP_MapOptions& options = *core_.mapOptions;
  // World pixels, set on the view directly: the core refreshes the bounds when it files it.
  object.setX(entry.x * scaleCoeff_ + double(room.col) * options.roomWidth);
  // Only the position inside the room is scaled, not the offset of the room. With a coefficient of
  // 0.5, a room height of 600 and row 2, an entry y of 100 gives 50 + 1200 = 1250.
  object.setY(entry.y * scaleCoeff_ + double(room.row) * options.roomHeight);
  // The file gives percent and the object takes a factor, so 150 becomes 1.5. Values the file
  // leaves out are not set, and the object keeps its own.
  if (entry.scaleX) object.setScaleX(*entry.scaleX / 100);
  if (entry.scaleY) object.setScaleY(*entry.scaleY / 100);
  if (entry.flipH) object.setFlipH(*entry.flipH);
  if (entry.flipV) object.setFlipV(*entry.flipV);
  if (entry.rotation) object.setRotation(*entry.rotation);
  if (entry.sortingPriority) object.sortingPriority = *entry.sortingPriority;
  // Goes through the variable path because an object may not know the name; that ends in a log
  // line and does not stop the load.
  if (entry.smoothing)
    applyVariable(object, {entry.element, "smoothing", "boolean", *entry.smoothing ? "1" : "0"});
}

void KP_MapLoader::addJoints(const KP_LevelFile::Object& entry, KP_GameObject& object) const {
  if (!entry.joints) return;
  for (const KP_LevelFile::JointEntry& jointEntry : *entry.joints) {
    // The first object to name a joint makes it. If object 2 names joint 5 with partner 1 and
    // object 1 is loaded, the joint gets 1 and then 2. If object 1 names it while object 2 is
    // still to come, the partner is not found and only 1 is set; object 2 then completes the joint
    // through its own entry for joint 5.
    KP_Joint* joint = KP_Joint::getJointByID(jointEntry.id);
    if (!joint) {
      joint = KP_Joint::create();
      joint->setID(static_cast<std::int32_t>(jointEntry.id));
      if (KP_GameObject* partner = KP_GameObject::getObjectByID(jointEntry.objectID))
        joint->setObject(partner);
    }
    joint->setObject(&object);
  }
}

void KP_MapLoader::applyVariable(rt::Object& owner, const KP_LevelFile::Variable& variable) {
  const std::optional<KP_VariableValue> value = KP_Variables::parse(variable.type, variable.value);
  // A type or text that gives no value is passed over without a log line.
  if (!value) return;
  rt::Object* target = &owner;
  std::string_view name = variable.name;
  // Each round takes one part off the front: for "a.b.c" the target moves to a, then to b inside
  // it, and "c" is left as the name to set. A part that leads nowhere drops the variable silently.
  for (std::size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.')) {
    target = subObject(*target, name.substr(0, dot));
    if (!target) return;
    name.remove_prefix(dot + 1);
  }
  // A property that is unknown or refuses the value is only logged, so one such variable does not
  // end the load.
  try {
    if (!assign(*target, name, *value)) unableToSet(std::string(name), *target);
  } catch (const std::exception&) {
    unableToSet(std::string(name), *target);
  }
}

// --- Checks made before anything is built ---

void KP_MapLoader::check(const KP_LevelFile& file) {
  if (file.commonBackground && !file.commonBackground->empty() &&
      *file.commonBackground != KP_GlobalConstants::NONE) {
    guarded(file, file.rootElement, [&] {
      // The inner handler puts the attribute name before the message, and guarded then adds the
      // source and element before that.
      try {
        KP_Definitions::getDefinition(*file.commonBackground);
      } catch (const std::exception& failure) {
        throw KP_Error(std::string("commonBackground: ") + failure.what());
      }
    });
  }
  std::set<std::pair<std::uint32_t, std::uint32_t>> slots;
  for (const KP_LevelFile::Room& room : file.rooms) {
    // The column and row count from 0, so a map of 4 by 3 takes columns 0 to 3 and rows 0 to 2.
    if (room.col >= file.cols || room.row >= file.rows) {
      throw KP_Error(file.describe(room.element,
                                   "room (" + rt::numberToText(room.col) + ", " + rt::numberToText(room.row) +
                                       ") lies outside the map of " + rt::numberToText(file.cols) + " by " +
                                       rt::numberToText(file.rows) + " rooms"));
    }
    if (!slots.emplace(room.col, room.row).second) {
      throw KP_Error(file.describe(room.element, "room (" + rt::numberToText(room.col) + ", " +
                                                     rt::numberToText(room.row) + ") is given twice"));
    }
    checkRoom(file, room);
  }
  // Runs once all rooms have passed, as a joint's partner may lie in any room of the file.
  checkJoints(file);
}

void KP_MapLoader::checkRoom(const KP_LevelFile& file, const KP_LevelFile::Room& room) {
  if (room.background != KP_GlobalConstants::NONE) {
    guarded(file, room.element, [&] {
      try {
        KP_Definitions::getDefinition(room.background);
      } catch (const std::exception& failure) {
        throw KP_Error(std::string("background: ") + failure.what());
      }
    });
  }
  checkTiles(file, room);
  for (const KP_LevelFile::Layer& entry : room.layers) {
    const KP_Layer* layer = registeredLayer(entry.name);
    // The build leaves out such a layer as well. Its objects must not be checked here, or
    // checkedClasses_ would hold entries that the build never takes and the rest would no longer
    // match.
    if (!layer) continue;
    // The objects engine shows objects through their layer's on-stage list.
    if (!layer->objectList && !entry.objects.empty()) {
      throw KP_Error(file.describe(entry.element, "layer " + quoted(entry.name) + " is a " +
                                                      quoted(layer->type()) +
                                                      " layer, which holds no objects"));
    }
    for (const KP_LevelFile::Object& object : entry.objects) checkObject(file, object);
  }
}

void KP_MapLoader::checkTiles(const KP_LevelFile& file, const KP_LevelFile::Room& room) const {
  const KP_MapOptions& options = *core_.mapOptions;
  for (std::uint32_t row = 0; row < room.rows.size() && row < options.roomRows; ++row) {
    const KP_LevelFile::Row& entry = room.rows[row];
    if (isAirRow(entry.cells, options.roomCols)) continue;
    KP_LevelFile::forEachCode(entry.cells, options.roomCols, [&](std::uint32_t col, std::string_view code) {
      // The build makes nothing for a code without a material, so its length and shape do not
      // matter.
      if (!materialOf(code)) return;
      // A shorter code decodes with 0 for its missing letters.
      if (code.size() > 3 || KP_MaterialCodes::getIndex(code.substr(1, 1)) >=
                                 static_cast<std::int32_t>(KP_TileShapeType::TOTAL_SHAPES))
        throwBadTileCode(file, entry, col, code);
    });
  }
}

void KP_MapLoader::checkObject(const KP_LevelFile& file, const KP_LevelFile::Object& object) {
  if (object.type == SPRITE_OBJECT) return;  // its art is looked up when its view is made
  if (object.type != SIMPLE_OBJECT && object.type != PHYSIC_OBJECT) {
    throw KP_Error(file.describe(object.element, "unknown object type " + quoted(object.type) +
                                                     " (simple_object, physic_object or sprite_object)"));
  }
  // The explicit return type is needed: without it the lambda would return a copy, and the address
  // kept at the end of this method would point to a dead object.
  const KP_Definition& definition = guarded(file, object.element, [&]() -> const KP_Definition& {
    return KP_Definitions::getDefinition(object.className);
  });
  // makeObject hands the constructed instance to KP_GameObject::adopt, so a class of another kind
  // has to be refused here.
  if (!definition.classInfo().isA(KP_GameObject::staticClassInfo()))
    throw KP_Error(
        file.describe(object.element, "class " + quoted(object.className) + " is not a game object"));
  if (!definition.constructible())
    throw KP_Error(
        file.describe(object.element, "class " + quoted(object.className) + " cannot be made by name"));
  // Both pointers hold through the load: the entry lies in the file that loadMap keeps unchanged,
  // and a definition keeps its place in the registry.
  checkedClasses_.push_back({&object, &definition});
}

// Replays the ids and joints of the objects in load order: every partner must be an object of
// the level, and a joint links two objects at most.
void KP_MapLoader::checkJoints(const KP_LevelFile& file) const {
  std::vector<const KP_LevelFile::Object*> objects;
  // The same order and the same layer test as in the build, since an object that is not made takes
  // no id.
  for (const KP_LevelFile::Room& room : file.rooms)
    for (const KP_LevelFile::Layer& layer : room.layers)
      if (registeredLayer(layer.name))
        for (const KP_LevelFile::Object& object : layer.objects) objects.push_back(&object);
  const auto hasJoints = [](const KP_LevelFile::Object* object) { return object->joints.has_value(); };
  if (std::none_of(objects.begin(), objects.end(), hasJoints)) return;

  // The ids the objects will get, handed out as the object registry hands them out.
  KP_IdRegistry<const KP_LevelFile::Object> ids(KP_IdRegistry<const KP_LevelFile::Object>::Zero::NextFree);
  std::vector<std::uint32_t> taken(objects.size());
  // Every id is claimed before any joint is looked at, because a partner may come later in the
  // file. taken[i] is the id the object really gets, which for an entry with id 0 is not the one
  // written.
  for (std::size_t i = 0; i < objects.size(); ++i) ids.claim(objects[i]->id, objects[i], taken[i]);

  std::unordered_set<std::uint32_t> loaded;
  std::unordered_map<std::uint32_t, int> ends;  // objects set on each joint so far
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The object counts as loaded before its own joints are read, just as the build sets its id
    // before it adds them.
    loaded.insert(taken[i]);
    if (!objects[i]->joints) continue;
    for (const KP_LevelFile::JointEntry& joint : *objects[i]->joints) {
      const auto name = [&] { return "joint " + rt::numberToText(joint.id); };
      if (!ids.contains(joint.objectID)) {
        throw KP_Error(file.describe(joint.element, name() + " names object " +
                                                        rt::numberToText(joint.objectID) +
                                                        ", which the level does not have"));
      }
      auto [entry, made] = ends.try_emplace(joint.id, 0);
      // Counts as addJoints does: a new joint takes its partner if that is already loaded, then
      // the object itself. If object 2 names joint 5 with object 1 loaded, the count is 2 at once
      // and one more entry for joint 5 is refused. If the partner is still to come the count is 1,
      // which leaves room for one more.
      if (made && loaded.contains(joint.objectID)) ++entry->second;
      if (++entry->second > 2)
        throw KP_Error(file.describe(joint.element, name() + " links two objects already"));
    }
  }
}
