#pragma once
#include <string>
#include <variant>
#include <vector>

#include "runtime/lang/ClassInfo.hpp"

// What a material's addTiles takes for one art index: an art class (a null class is no
// picture), an art name, or a list of classes and names for the parts of a compound tile.
using KP_ArtRef = std::variant<const rt::ClassInfo*, std::string>;
using KP_TileArtSource = std::variant<const rt::ClassInfo*, std::string, std::vector<KP_ArtRef>>;
