/*
 * Derives whole-pixel room sizes, dropping fractions: 15 columns of 32.5 give 487.
 */
#include "kovra/platform/data/KP_MapOptions.hpp"

#include "runtime/lang/Numbers.hpp"

void KP_MapOptions::init() {
  roomWidth = rt::toUint32(roomCols * cellSize);
  roomHeight = rt::toUint32(roomRows * cellSize);
}
