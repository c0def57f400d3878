/*
 * Translates SDL key codes into the runtime's key codes and into character codes. Runs of
 * consecutive keys are shifted by a fixed offset, and the switch handles the rest one by one. Both
 * functions depend only on their argument and return 0 for a key they do not cover.
 */
#include "runtime/stage/sdl/KeyCodes.hpp"

#include <SDL.h>

namespace rt {

std::uint32_t KeyCodes::fromSdl(std::int32_t sdlKey) noexcept {
  // SDL names letter keys by their lowercase character, so SDLK_c (99) becomes 99 - 97 + 65 = 67.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<std::uint32_t>(sdlKey - SDLK_a + 65);
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return static_cast<std::uint32_t>(sdlKey - SDLK_0 + 48);
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return static_cast<std::uint32_t>(sdlKey - SDLK_F1 + 112);
  // SDL places keypad 0 after keypad 9, so it falls outside this run and has its own case below.
  if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return static_cast<std::uint32_t>(sdlKey - SDLK_KP_1 + 97);
  switch (sdlKey) {
    case SDLK_LEFT:
      return 37;
    case SDLK_UP:
      return 38;
    case SDLK_RIGHT:
      return 39;
    case SDLK_DOWN:
      return 40;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    // Left and right modifiers share one code, so callers cannot tell the sides apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 17;
    case SDLK_LALT:
    case SDLK_RALT:
      return 18;
    case SDLK_PAUSE:
      return 19;
    case SDLK_CAPSLOCK:
      return 20;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_SPACE:
      return 32;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_END:
      return 35;
    case SDLK_HOME:
      return 36;
    case SDLK_INSERT:
      return 45;
    case SDLK_DELETE:
      return 46;
    case SDLK_KP_0:
      return 96;
    case SDLK_KP_MULTIPLY:
      return 106;
    case SDLK_KP_PLUS:
      return 107;
    case SDLK_KP_MINUS:
      return 109;
    case SDLK_KP_PERIOD:
      return 110;
    case SDLK_KP_DIVIDE:
      return 111;
    case SDLK_SEMICOLON:
      return 186;
    case SDLK_EQUALS:
      return 187;
    case SDLK_COMMA:
      return 188;
    case SDLK_MINUS:
      return 189;
    case SDLK_PERIOD:
      return 190;
    case SDLK_SLASH:
      return 191;
    case SDLK_BACKQUOTE:
      return 192;
    case SDLK_LEFTBRACKET:
      return 219;
    case SDLK_BACKSLASH:
      return 220;
    case SDLK_RIGHTBRACKET:
      return 221;
    case SDLK_QUOTE:
      return 222;
    default:
      return 0;
  }
}

// Unlike fromSdl, this keeps letters lowercase: the A key gives 97 here and 65 there.
std::uint32_t KeyCodes::charCodeFromSdl(std::int32_t sdlKey) noexcept {
  if (sdlKey == SDLK_RETURN || sdlKey == SDLK_TAB || sdlKey == SDLK_BACKSPACE || sdlKey == SDLK_ESCAPE)
    return static_cast<std::uint32_t>(sdlKey);
  // For printable keys SDL's code is the character itself. Delete (127) and keys without a
  // character, such as the arrows, whose codes lie far higher, fall through to 0.
  if (sdlKey >= 32 && sdlKey < 127) return static_cast<std::uint32_t>(sdlKey);
  return 0;
}

}  // namespace rt
