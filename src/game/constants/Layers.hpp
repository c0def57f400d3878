/*
 * Holds the layer names as compile-time text for the core's layer lookup; placed blocks go to
 * BLOCKS and placed bombs to DYNAMIC_FRONT.
 */
#pragma once
#include <string_view>

// The names of the game's map layers.
struct Layers {
  static constexpr std::string_view STATIC_BACK = "Static_Back";
  static constexpr std::string_view DYNAMIC_BACK = "Dynamic_Back";
  static constexpr std::string_view GROUND_BACK = "Ground_Back";
  static constexpr std::string_view GROUND_FRONT = "Ground_Front";
  static constexpr std::string_view BLOCKS = "Blocks";
  static constexpr std::string_view SPIKES = "Spikes";
  static constexpr std::string_view DYNAMIC_FRONT = "Dynamic_Front";
};
