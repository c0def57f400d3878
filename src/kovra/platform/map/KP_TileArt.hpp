#pragma once
#include <string>
#include <variant>
#include <vector>

// One entry of a tile material's art slot: no picture, one art name, or (compound materials)
// several art names drawn bottom to top.
using KP_TileArt = std::variant<std::monostate, std::string, std::vector<std::string>>;
