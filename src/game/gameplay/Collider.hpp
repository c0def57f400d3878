#pragma once
#include <vector>

#include "runtime/physics/Listener.hpp"

class Game;
namespace rt::physics {
class Space;
struct Contact;
}  // namespace rt::physics

// The gameplay rules that act on physics contacts, one listener per rule on a pair of callback
// types. The rules find the game objects through the bodies' records and act only through the
// objects' own operations and the game's members. Pre-collision rules only raise flags.
class Collider {
 public:
  static constexpr double SPIKES_OVERLAP = 250;
  static constexpr double ENEMY_KILL_IMPULSE = 300;
  static constexpr double SMASH_PENETRATION = 5;

  Game& game;
  rt::physics::Space& space;

  Collider(Game& game, rt::physics::Space& space) : game(game), space(space) {}
  ~Collider();
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;

  // Registers the rules on the space, in their fixed order; a second call does nothing.
  void init();

  void onCollectObject(const rt::physics::Contact& contact);
  void onCollideExit(const rt::physics::Contact& contact);
  void onBlockAndGround(const rt::physics::Contact& contact);
  void onCharacterAndSpikes(const rt::physics::Contact& contact);
  void onCollideCharacters(const rt::physics::Contact& contact);
  void onPreCollideCharacters(const rt::physics::Contact& contact);
  void onPreCollideBoxAndCharacter(const rt::physics::Contact& contact);
  void onBlockAndBox(const rt::physics::Contact& contact);
  void onCharacterAndMine(const rt::physics::Contact& contact);
  void onCharacterAndBlock(const rt::physics::Contact& contact);
  void onCharacterAndSpring(const rt::physics::Contact& contact);
  void onCharacterAndExplode(const rt::physics::Contact& contact);
  void onExplodeBox(const rt::physics::Contact& contact);

  // The sum of the penetration depths of every solid contact between the pair.
  static double totalPenetration(const rt::physics::Contact& contact);

 private:
  std::vector<rt::physics::Listener> listeners_;
};
