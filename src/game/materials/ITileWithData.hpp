#pragma once

class TileData;

// A tile view that keeps the look of its tile.
class ITileWithData {
 public:
  virtual ~ITileWithData() = default;
  virtual TileData& getTileData() = 0;
};
