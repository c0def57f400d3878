#pragma once
#include <string>
#include <vector>

// The art lists of the game, by art class name. The baked lists are measured and packed in
// list order, so the order of each list is part of the atlas layout.
class Assets {
 public:
  Assets() = delete;

  // Classes registered with the class registry; the game has none.
  static const std::vector<std::string> GAME_OBJECTS;
  // Editor previews of the level objects; read by nothing and baked into no atlas.
  static const std::vector<std::string> PREVIEWS;
  // The tile materials' art, baked without padding so a texture is exactly as large as its art.
  static const std::vector<std::string> TILES;
  // The play field and the in-game controls.
  static const std::vector<std::string> GAME_ASSETS;
  // Menus, windows and their digits.
  static const std::vector<std::string> GUI_ASSETS;
  // The dim layer's texture and the common background of every level.
  static const std::vector<std::string> BACKGROUNDS;
};
