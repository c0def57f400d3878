/*
 * Only supplies fixed constructor arguments; the behaviour comes from GroundMaterial.
 */
#include "game/materials/GroundFront_1.hpp"

#include "game/assets/ArtClasses.hpp"

GroundFront_1::GroundFront_1() : GroundMaterial(ArtClasses::byName("Texture_1"), "Ground_1", "A") {}
