/*
 * Checks a level's text against a table of known classes before the game builds anything from it.
 * The text is parsed once, then its rooms, layers and objects are walked in file order, matching
 * each object to its table entry by short class name. The first problem found ends the walk with
 * an error that names the element. Nothing is changed on the way, so the caller alone decides what
 * becomes of the level loaded before.
 */
#include "game/gameplay/LevelContent.hpp"

#include "game/objects/Box.hpp"
#include "game/objects/Button.hpp"
#include "game/objects/Coin.hpp"
#include "game/objects/Door.hpp"
#include "game/objects/Enemy.hpp"
#include "game/objects/Exit.hpp"
#include "game/objects/Hero.hpp"
#include "game/objects/Key.hpp"
#include "game/objects/Powerup.hpp"
#include "game/objects/Tutorial.hpp"
#include "game/objects/blocks/TimeoutBlock.hpp"
#include "kovra/gui/constants/KG_ValueType.hpp"
#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/utils/loader/KP_LevelFile.hpp"

namespace {

constexpr std::string_view TEXT = KG_ValueType::STRING;
constexpr std::string_view FLAG = KG_ValueType::BOOLEAN;
constexpr std::string_view NUMBER = KG_ValueType::NUMBER;

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

const LevelClass* classNamed(std::string_view name) {
  // The result points into the static table, so it stays valid after the call.
  for (const LevelClass& entry : LevelContent::levelClasses())
    if (entry.definition.shortName() == name) return &entry;
  return nullptr;
}

void checkVariables(const KP_LevelFile& file, const KP_LevelFile::Object& object, const LevelClass& entry) {
  // An object without a variable list has nothing to check.
  if (!object.variables) return;
  for (const KP_LevelFile::Variable& variable : *object.variables) {
    for (const LevelVariable& known : entry.variables) {
      // Only a listed name with a different type is refused; names the entry does not list pass. A
      // Door whose "size" is given as a string fails, while a Coin, with an empty list, accepts
      // any variable.
      if (known.name != variable.name || known.type == variable.type) continue;
      throw KP_Error(file.describe(
          variable.element, "variable " + quoted(variable.name) + " of " + std::string(object.className) +
                                " is a " + quoted(known.type) + ", not a " + quoted(variable.type)));
    }
  }
}

}  // namespace

const std::vector<LevelClass>& LevelContent::levelClasses() {
  // Built once, on the first call, and shared by later ones.
  static const std::vector<LevelClass> classes = {
      {KP_Definition::of<Hero>(), {}},
      {KP_Definition::of<Coin>(), {}},
      {KP_Definition::of<Exit>(), {}},
      {KP_Definition::of<Powerup>(),
       {{"blockType", TEXT},
        {"subType", NUMBER},
        {"amount", NUMBER},
        {"index", NUMBER},
        {"isPowerup", FLAG}}},
      {KP_Definition::of<Enemy>(),
       {{"color", TEXT},
        {"speed", NUMBER},
        {"jump", NUMBER},
        {"xSleeping", FLAG},
        {"autoStart", FLAG},
        {"attackDistance", NUMBER}}},
      {KP_Definition::of<Door>(), {{"orient", TEXT}, {"color", TEXT}, {"size", NUMBER}, {"opened", FLAG}}},
      {KP_Definition::of<Key>(), {{"color", TEXT}}},
      {KP_Definition::of<Button>(), {{"color", TEXT}, {"enableHold", FLAG}}},
      {KP_Definition::of<Box>(), {}},
      {KP_Definition::of<TimeoutBlock>(), {{"subType", NUMBER}}},
      {KP_Definition::of<Tutorial>(), {{"index", NUMBER}}},
  };
  return classes;
}

void LevelContent::check(std::string_view xml, const std::string& source, const KP_Core& core) {
  const KP_LevelFile file = KP_LevelFile::read(xml, source);
  const KP_LevelFile::Object* hero = nullptr;
  bool exit = false;
  for (const KP_LevelFile::Room& room : file.rooms) {
    for (const KP_LevelFile::Layer& layer : room.layers) {
      // A Hero placed only in a layer the core lacks therefore ends in the "no Hero" error below.
      if (!core.layers.contains(layer.name)) continue;
      for (const KP_LevelFile::Object& object : layer.objects) {
        const LevelClass* entry = classNamed(object.className);
        if (!entry) continue;
        checkVariables(file, object, *entry);
        if (object.className == Hero::staticClassInfo().shortName()) {
          // The pointer refers into the parsed file, which lives until the check returns, so the
          // message can give the first hero's path.
          if (hero)
            throw KP_Error(file.describe(
                object.element, "a second Hero (the level has one at " + hero->element.path() + ")"));
          hero = &object;
        }
        // Unlike heroes, several exits are accepted.
        exit = exit || object.className == Exit::staticClassInfo().shortName();
      }
    }
  }
  // Judged only after the whole walk, since either may stand in any room; when both are absent,
  // the hero is reported.
  if (!hero) throw KP_Error(file.describe(file.rootElement, "the level has no Hero"));
  if (!exit) throw KP_Error(file.describe(file.rootElement, "the level has no Exit"));
}
