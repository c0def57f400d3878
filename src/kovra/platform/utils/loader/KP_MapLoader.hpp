#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/utils/loader/KP_LevelFile.hpp"

class KP_Core;
class KP_Definition;
class KP_GameObject;
class KP_Layer;
class KP_Room;
class KP_SimpleTileMaterial;
namespace rt {
class Object;
}

// Reads level files into the core: the map's rooms and their tiles, the level settings, the
// common background, and the objects of every registered layer, each handed to the core to be
// made live. Made once, with the game, and used for every load; the layers and materials it
// knows are those registered by its first load.
//
// A load reads the whole file and checks what it names before anything is built: a file that is
// not XML, that has no room, a room slot outside the map or given twice, an unregistered room or
// common background, objects in a registered layer that holds none (a "material", "background"
// or "physic" layer), an unknown object type, an unregistered or unmakeable class, a tile code of
// a registered material that is longer than three characters or whose shape is past the shape
// tables (a shorter one decodes with 0 for its missing letters),
// and a joint whose partner the level does not have or that would link a third object all fail
// with a KP_Error "<file>: <element>: <problem>" before the map changes. A failure while building
// (an object's own code, missing art) is reported the same way, naming the element that was being
// built; what was built by then is left for the caller to unload (KP_Game::openLevel does).
class KP_MapLoader {
 public:
  // `scaleCoeff` multiplies the object positions of the files; in editor mode rooms and objects
  // keep their selection flags and tiles of see-through materials are shown faded.
  KP_MapLoader(KP_Core& core, double scaleCoeff = 1, bool editorMode = false);

  // Loads a level into the core, whose map and objects grid must hold no earlier level.
  // `source` names the file in errors. Both id registries start again at 1.
  void loadMap(std::string_view xml, const std::string& source = "level.xml");

  // Reads one room of a read file: its slot, background, tiles, objects and variables.
  KP_Room* addRoom(const KP_LevelFile& file, const KP_LevelFile::Room& room);
  // Builds one object in the room's layer, hands it to the core and returns it.
  KP_GameObject* addObject(const KP_LevelFile& file, const KP_LevelFile::Object& object, KP_Room* room,
                           KP_Layer* layer);

  double scaleCoeff() const noexcept { return scaleCoeff_; }
  bool editorMode() const noexcept { return editorMode_; }

  // Sets a level variable on an object or a room: a dotted name walks into sub-objects first
  // (a part that names nothing skips the variable). An assignment that fails writes the debug
  // trace "Unable to set <name> in <target>" and the load goes on. A type other than "string",
  // "boolean" or "number" assigns nothing.
  static void applyVariable(rt::Object& target, const KP_LevelFile::Variable& variable);

 private:
  // The class the check found for an object, kept for its build: a registry entry stays where
  // it is for the run, so the build need not look the name up again.
  struct CheckedClass {
    const KP_LevelFile::Object* object;
    const KP_Definition* definition;
  };

  void takeRegistries();
  void build(const KP_LevelFile& file);
  void check(const KP_LevelFile& file);
  void checkRoom(const KP_LevelFile& file, const KP_LevelFile::Room& room);
  void checkTiles(const KP_LevelFile& file, const KP_LevelFile::Room& room) const;
  void checkObject(const KP_LevelFile& file, const KP_LevelFile::Object& object);
  void checkJoints(const KP_LevelFile& file) const;
  void addTiles(const KP_LevelFile& file, const KP_LevelFile::Room& entry, KP_Room& room);
  KP_GameObject* makeObject(const KP_LevelFile::Object& object);
  const KP_Definition& classOf(const KP_LevelFile::Object& object);
  void forgetCheckedClasses() noexcept;
  void placeObject(const KP_LevelFile::Object& entry, KP_GameObject& object, const KP_Room& room) const;
  void addJoints(const KP_LevelFile::Object& entry, KP_GameObject& object) const;
  KP_Layer* registeredLayer(std::string_view name) const;
  KP_SimpleTileMaterial* materialOf(std::string_view code) const;

  KP_Core& core_;
  double scaleCoeff_;
  bool editorMode_;
  bool initialized_ = false;
  std::map<std::string, KP_Layer*, std::less<>> layers_;
  // By the code's first character: every cell of every row asks.
  std::array<KP_SimpleTileMaterial*, 256> materials_{};
  // Of the load under way, in build order; the objects made by name only.
  std::vector<CheckedClass> checkedClasses_;
  std::size_t nextChecked_ = 0;
};
