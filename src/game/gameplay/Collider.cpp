/*
 * Decides what happens when two tagged bodies touch. init() registers a table of rules with the
 * physics space, and each contact is handed to the rule method of its row. The methods recover the
 * game objects from the two bodies and then act on them, on the game or on the sound player. Rules
 * that run at the pre stage raise death flags and leave the killing to other code.
 */
#include "game/gameplay/Collider.hpp"

#include "game/constants/CallbackTypes.hpp"
#include "game/gameplay/Game.hpp"
#include "game/gameplay/GameEvent.hpp"
#include "game/objects/Coin.hpp"
#include "game/objects/Enemy.hpp"
#include "game/objects/Exit.hpp"
#include "game/objects/Explode.hpp"
#include "game/objects/Hero.hpp"
#include "game/objects/ICollectable.hpp"
#include "game/objects/Powerup.hpp"
#include "game/objects/Ragdoll.hpp"
#include "game/objects/blocks/MineBlock.hpp"
#include "game/objects/blocks/MovingBlock.hpp"
#include "game/objects/blocks/SpringBlock.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/physics/Arbiter.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Contact.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using rt::physics::ContactEvent;
using rt::physics::ContactKind;

// Gives null when the body's object is of another class or there is none, so the rules test the
// result to tell heroes, enemies and blocks apart.
template <class T>
T* objectOf(const rt::physics::Body& body) {
  return dynamic_cast<T*>(body.record().object);
}

}  // namespace

// The registered callbacks capture this, so none may outlive the collider.
Collider::~Collider() {
  for (rt::physics::Listener& listener : listeners_) listener.remove();
}

void Collider::init() {
  // A second call would register each rule twice and double its effects, such as counting a coin
  // two times.
  if (!listeners_.empty()) return;
  using Rule = void (Collider::*)(const rt::physics::Contact&);
  // The tags can be held by reference because they live for the whole run. Their order matters:
  // the rule methods expect the body with the first tag in contact.first.
  struct Entry {
    Rule rule;
    ContactEvent event;
    ContactKind kind;
    const rt::physics::CallbackType& first;
    const rt::physics::CallbackType& second;
  };
  using T = CallbackTypes;
  // Ongoing rows suit conditions that may become true only after the first touch, such as landing
  // at the exit or being pressed deeper; begin rows act once, when the contact starts.
  const Entry rules[] = {
      {&Collider::onCollectObject, ContactEvent::begin, ContactKind::sensor, T::HERO(), T::COLLECTABLE()},
      {&Collider::onCollideExit, ContactEvent::ongoing, ContactKind::sensor, T::HERO(), T::EXIT()},
      {&Collider::onBlockAndGround, ContactEvent::ongoing, ContactKind::sensor, T::MOVING_BLOCK(),
       T::GROUND()},
      {&Collider::onCharacterAndSpikes, ContactEvent::ongoing, ContactKind::fluid, T::CHARACTER(),
       T::SPIKES()},
      {&Collider::onCollideCharacters, ContactEvent::begin, ContactKind::solid, T::CHARACTER(),
       T::CHARACTER()},
      {&Collider::onPreCollideCharacters, ContactEvent::pre, ContactKind::solid, T::CHARACTER(),
       T::CHARACTER()},
      {&Collider::onPreCollideBoxAndCharacter, ContactEvent::pre, ContactKind::solid, T::CHARACTER(),
       T::BOX()},
      {&Collider::onBlockAndBox, ContactEvent::ongoing, ContactKind::solid, T::MOVING_BLOCK(), T::BOX()},
      {&Collider::onCharacterAndMine, ContactEvent::begin, ContactKind::solid, T::CHARACTER(), T::MINE()},
      {&Collider::onCharacterAndBlock, ContactEvent::ongoing, ContactKind::solid, T::CHARACTER(),
       T::MOVING_BLOCK()},
      {&Collider::onCharacterAndSpring, ContactEvent::ongoing, ContactKind::solid, T::CHARACTER(),
       T::SPRING()},
      {&Collider::onCharacterAndExplode, ContactEvent::ongoing, ContactKind::sensor, T::CHARACTER(),
       T::EXPLODE()},
      {&Collider::onExplodeBox, ContactEvent::begin, ContactKind::sensor, T::EXPLODE(), T::BOX()},
  };
  for (const Entry& entry : rules) {
    // The rule is captured by value because the table is gone when init() returns.
    listeners_.push_back(
        space.listen(entry.event, entry.kind, entry.first, entry.second,
                     [this, rule = entry.rule](const rt::physics::Contact& c) { (this->*rule)(c); }));
  }
}

// Adds up the live solid arbiters only: solid depths of 1.5 and 2 give 3.5, and a sensor or fluid
// arbiter adds nothing.
double Collider::totalPenetration(const rt::physics::Contact& contact) {
  double total = 0;
  for (const rt::physics::Arbiter* arbiter : contact.arbiters)
    if (arbiter->live() && arbiter->kind() == ContactKind::solid) total += arbiter->totalPenetration();
  return total;
}

void Collider::onCollectObject(const rt::physics::Contact& contact) {
  // Casting to the interface lets coins, powerups and other collectables share this rule; the
  // casts below add what a coin or a powerup needs besides.
  auto* collectable = objectOf<ICollectable>(contact.second);
  if (!collectable) return;
  collectable->collect();
  if (objectOf<Coin>(contact.second)) ++game.coinsCollected;
  if (auto* powerup = objectOf<Powerup>(contact.second)) game.collectPowerupTimeout(*powerup);
}

void Collider::onCollideExit(const rt::physics::Contact& contact) {
  auto* hero = objectOf<Hero>(contact.first);
  auto* exit = objectOf<Exit>(contact.second);
  // The hero must stand on the ground, so one who jumps into the exit leaves on landing. The
  // exitMode test keeps a hero who is already leaving from completing the level again.
  if (!hero || !exit || !hero->onTheGround || hero->exitMode) return;
  hero->exit(*exit);
  game.gameEvent(GameEvent::LEVEL_COMPLETE);
}

// Moving blocks pause (or turn) at the ground their edge sensor meets.
void Collider::onBlockAndGround(const rt::physics::Contact& contact) {
  auto* block = objectOf<MovingBlock>(contact.first);
  if (!block) return;
  // Only the block's two edge sensors count, compared by address, since a body of the same block
  // that is neither sensor must not stop it.
  if (&contact.first != block->sensorA() && &contact.first != block->sensorB()) return;
  block->collideWithGround(contact.first);
}

// Each fluid contact is judged by itself: overlaps are not added up.
void Collider::onCharacterAndSpikes(const rt::physics::Contact& contact) {
  for (const rt::physics::Arbiter* arbiter : contact.arbiters) {
    // The overlap must exceed the limit, so a character that just grazes the spikes, or touches
    // them at exactly that value, lives.
    if (!arbiter->live() || arbiter->kind() != ContactKind::fluid || arbiter->overlap() <= SPIKES_OVERLAP)
      continue;
    if (objectOf<Hero>(contact.first)) {
      game.killHero();
    } else if (auto* enemy = objectOf<Enemy>(contact.first)) {
      enemy->dead();
    }
    KP_SoundPlayer::classPlay("SndThornsShow");
  }
}

void Collider::onCollideCharacters(const rt::physics::Contact& contact) {
  // Both bodies carry the same tag, so the hero may be on either side; the killer is the other
  // one. Two enemies leave it null and nothing happens here.
  rt::physics::Body* killer = nullptr;
  if (objectOf<Hero>(contact.first)) {
    killer = &contact.second;
  } else if (objectOf<Hero>(contact.second)) {
    killer = &contact.first;
  }
  if (!killer) return;
  game.killHero(killer);
  KP_SoundPlayer::classPlay("SndKick");
}

void Collider::onPreCollideCharacters(const rt::physics::Contact& contact) {
  auto* first = objectOf<Enemy>(contact.first);
  auto* second = objectOf<Enemy>(contact.second);
  if (!first || !second) return;
  // Despite its name the constant is compared with speed. One body at or above it is enough to
  // doom both enemies, even if the other stands still.
  if (contact.first.velocity().length() >= ENEMY_KILL_IMPULSE ||
      contact.second.velocity().length() >= ENEMY_KILL_IMPULSE) {
    first->deadFlag = true;
    second->deadFlag = true;
  }
}

void Collider::onPreCollideBoxAndCharacter(const rt::physics::Contact& contact) {
  // Only the box's speed counts, so a character may run into a resting box unharmed.
  if (contact.second.velocity().length() < ENEMY_KILL_IMPULSE) return;
  if (auto* enemy = objectOf<Enemy>(contact.first)) {
    enemy->deadFlag = true;
  } else if (objectOf<Hero>(contact.first)) {
    KP_SoundPlayer::classPlay("SndKick");
    // This flag belongs to the Hero class, not to the object that was hit, unlike the enemies'
    // flags.
    Hero::deadFlag = true;
  }
}

// A moving block pauses at a box it presses into.
void Collider::onBlockAndBox(const rt::physics::Contact& contact) {
  // The summed depth goes along so that the block itself can judge how hard it presses.
  if (auto* block = objectOf<MovingBlock>(contact.first))
    block->collideWithBox(contact.second, totalPenetration(contact));
}

// A character sets off a mine.
void Collider::onCharacterAndMine(const rt::physics::Contact& contact) {
  if (auto* mine = objectOf<MineBlock>(contact.second)) mine->detonate();
}

void Collider::onCharacterAndBlock(const rt::physics::Contact& contact) {
  const double penetration = totalPenetration(contact);
  auto* enemy = objectOf<Enemy>(contact.first);
  // Deeper than the limit means crushed; at the limit or below it, an enemy is only woken and a
  // hero is left alone.
  if (penetration > SMASH_PENETRATION) {
    if (objectOf<Hero>(contact.first)) {
      KP_SoundPlayer::classPlay("SndBlowing");
      game.killHero();
      // Only a block that crushed the hero is marked; crushing an enemy leaves the flag as it was.
      if (auto* block = objectOf<MovingBlock>(contact.second)) block->isAlive = false;
    } else if (enemy) {
      enemy->dead();
    }
  } else if (enemy) {
    enemy->wakeUp();
  }
}

void Collider::onCharacterAndSpring(const rt::physics::Contact& contact) {
  // The spring gets the body and not the object, so heroes and enemies are handled alike.
  if (auto* spring = objectOf<SpringBlock>(contact.second)) spring->collide(contact.first);
}

void Collider::onCharacterAndExplode(const rt::physics::Contact& contact) {
  if (objectOf<Hero>(contact.first)) {
    // killHero() may return no ragdoll, and then there is nothing to push. The blast's position is
    // passed so that the impulse can be worked out from it.
    if (Ragdoll* ragdoll = game.killHero()) ragdoll->addExplodeImpulse(contact.second.position());
    return;
  }
  auto* enemy = objectOf<Enemy>(contact.first);
  auto* explode = objectOf<Explode>(contact.second);
  if (!enemy || !explode) return;
  // An explosion flagged as a bomb's only wakes an enemy, whereas any other explosion kills it.
  // The hero dies from both kinds, as the branch above never looks at the flag.
  if (explode->fromBomb) {
    enemy->wakeUp();
  } else {
    enemy->dead();
  }
}

void Collider::onExplodeBox(const rt::physics::Contact& contact) {
  // The explosion is the first body in this row and the box the second, the reverse of the rule
  // above. This is a begin rule, so a box is pushed when the contact starts and not on each step.
  if (auto* explode = objectOf<Explode>(contact.first)) explode->impulseToBody(contact.second);
}
