#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The shape numbers of map tiles. A tile of shape NUL has no outline and no body; ADV_RC is the
// whole cell again, for materials that show a second art variant on it.
class KP_TileShapeType {
 public:
  KP_TileShapeType() = delete;

  static constexpr std::int32_t NUL = 0;
  static constexpr std::int32_t RC1 = 1;
  static constexpr std::int32_t RV1 = 2;
  static constexpr std::int32_t RV2 = 3;
  static constexpr std::int32_t RH1 = 4;
  static constexpr std::int32_t RH2 = 5;
  static constexpr std::int32_t TR1 = 6;
  static constexpr std::int32_t TR2 = 7;
  static constexpr std::int32_t TR3 = 8;
  static constexpr std::int32_t TR4 = 9;
  static constexpr std::int32_t TP1 = 10;
  static constexpr std::int32_t TP2 = 11;
  static constexpr std::int32_t TP3 = 12;
  static constexpr std::int32_t TP4 = 13;
  static constexpr std::int32_t TP5 = 14;
  static constexpr std::int32_t TP6 = 15;
  static constexpr std::int32_t TP7 = 16;
  static constexpr std::int32_t TP8 = 17;
  static constexpr std::int32_t TH1 = 18;
  static constexpr std::int32_t TH2 = 19;
  static constexpr std::int32_t TH3 = 20;
  static constexpr std::int32_t TH4 = 21;
  static constexpr std::int32_t TH5 = 22;
  static constexpr std::int32_t TH6 = 23;
  static constexpr std::int32_t TH7 = 24;
  static constexpr std::int32_t TH8 = 25;
  static constexpr std::int32_t TV1 = 26;
  static constexpr std::int32_t TV2 = 27;
  static constexpr std::int32_t TV3 = 28;
  static constexpr std::int32_t TV4 = 29;
  static constexpr std::int32_t TV5 = 30;
  static constexpr std::int32_t TV6 = 31;
  static constexpr std::int32_t TV7 = 32;
  static constexpr std::int32_t TV8 = 33;
  static constexpr std::int32_t ADV_RC = 34;

  // The size of every per-shape table.
  static constexpr std::uint32_t TOTAL_SHAPES = 35;

  // The shape's name; none for a number past ADV_RC.
  static std::optional<std::string_view> getName(std::uint32_t shape) noexcept {
    if (shape >= TOTAL_SHAPES) return std::nullopt;
    return NAMES[shape];
  }

 private:
  static constexpr std::string_view NAMES[TOTAL_SHAPES] = {
      "NUL", "RC1", "RV1", "RV2", "RH1", "RH2", "TR1", "TR2", "TR3", "TR4", "TP1",   "TP2",
      "TP3", "TP4", "TP5", "TP6", "TP7", "TP8", "TH1", "TH2", "TH3", "TH4", "TH5",   "TH6",
      "TH7", "TH8", "TV1", "TV2", "TV3", "TV4", "TV5", "TV6", "TV7", "TV8", "ADV_RC"};
};
