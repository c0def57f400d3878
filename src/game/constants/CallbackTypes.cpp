#include "game/constants/CallbackTypes.hpp"

// Each tag is made on first use and lives for the whole run.
#define GAME_CALLBACK_TYPE(NAME)                           \
  const rt::physics::CallbackType& CallbackTypes::NAME() { \
    static const rt::physics::CallbackType type;           \
    return type;                                           \
  }

GAME_CALLBACK_TYPE(HERO)
GAME_CALLBACK_TYPE(CHARACTER)
GAME_CALLBACK_TYPE(COLLECTABLE)
GAME_CALLBACK_TYPE(SPRING)
GAME_CALLBACK_TYPE(MINE)
GAME_CALLBACK_TYPE(SPIKES)
GAME_CALLBACK_TYPE(CURSOR)
GAME_CALLBACK_TYPE(MOVING_BLOCK)
GAME_CALLBACK_TYPE(EXIT)
GAME_CALLBACK_TYPE(EXPLODE)
GAME_CALLBACK_TYPE(GROUND)
GAME_CALLBACK_TYPE(BOX)

#undef GAME_CALLBACK_TYPE
