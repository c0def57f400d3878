#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/map/KP_RoomSettings.hpp"
#include "kovra/platform/map/KP_TileGrid.hpp"
#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/Object.hpp"

class KP_Layer;
class KP_Tile;
class KP_View;
namespace rt::physics {
class Body;
}

// One room of the map: roomCols by roomRows cells, each the head of a list of tiles (newest
// first), with its world position, an optional background view and a settings bag. Rooms are
// pooled. The room owns the physics bodies made for its tiles.
class KP_Room : public rt::Object, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.map::KP_Room", rt::Object)
 public:
  // Framework-internal: the selected room in editor mode, or null.
  static inline KP_Room* selectedRoom = nullptr;

  std::int32_t x = 0;     // world pixels of the left edge
  std::int32_t y = 0;     // world pixels of the top edge
  std::uint32_t col = 0;  // slot in the map's grid
  std::uint32_t row = 0;
  // Head of each cell's tile list, indexed [column][row]; empty until initTiles.
  KP_TileGrid tiles;
  bool isAdded = false;  // the background view is shown (the tiles camera's)
  bool hasBackground = false;
  KP_View* view = nullptr;  // the background view, at (x, y)
  bool editorMode = false;
  std::unique_ptr<KP_RoomSettings> settings;
  bool created = false;  // the tile physics has been built
  KP_Room* next = nullptr;
  KP_Room* prev = nullptr;

  KP_Room() = default;
  KP_Room(const KP_Room&) = delete;
  KP_Room& operator=(const KP_Room&) = delete;
  ~KP_Room() override;

  static rt::FreeList<KP_Room>& pool();
  // A room from the free list, bound by constructor(col, row).
  static KP_Room* create(std::uint32_t col, std::uint32_t row);

  virtual void constructor(std::uint32_t col, std::uint32_t row);
  virtual void initPosition(std::uint32_t roomWidth, std::uint32_t roomHeight);
  virtual void initTiles(std::uint32_t cellCols, std::uint32_t cellRows);
  // Takes the tile bodies out of their space, releases every tile and the background view,
  // and returns the room to the free list.
  virtual void dispose();
  // Takes every tile body out of its space and drops it; the tiles keep no body.
  virtual void clearPhysic();

  // Links the tile as the new head of the cell's list. Throws KP_Error for a cell outside the room.
  void addTile(std::uint32_t cellCol, std::uint32_t cellRow, KP_Tile* tile);
  // Unlinks the tile from the cell's list.
  void removeTile(std::uint32_t cellCol, std::uint32_t cellRow, KP_Tile* tile);
  // The cell's first tile whose material belongs to `layer`, or null.
  KP_Tile* getTileByLayer(std::uint32_t cellCol, std::uint32_t cellRow, const KP_Layer* layer) const;
  // The cell's first tile that has a body; null for none and for a cell outside the room.
  virtual KP_Tile* getTileWithPhysic(std::int32_t cellCol, std::int32_t cellRow) const;
  bool existTile(std::uint32_t cellCol, std::uint32_t cellRow) const;
  // The head of a cell's list, or null (also for a cell outside the room).
  KP_Tile* headAt(std::uint32_t cellCol, std::uint32_t cellRow) const;

  // Keeps a body made for this room's tiles until clearPhysic or dispose.
  rt::physics::Body& adoptBody(std::unique_ptr<rt::physics::Body> body);
  std::size_t bodyCount() const noexcept { return bodies_.size(); }
  // In the order they were made.
  const std::vector<std::unique_ptr<rt::physics::Body>>& bodies() const noexcept { return bodies_; }

  // A name other than "None" makes the background view from the class registry; "None"
  // disposes it; none keeps the current name.
  virtual void setBackgroundName(std::optional<std::string_view> name);
  virtual const std::string& backgroundName() const noexcept { return backgroundName_; }

  // "room_<col>_<row>"
  std::string toString() const override;
  virtual void setName(std::optional<std::string> name) { name_ = std::move(name); }
  virtual std::string name() const { return name_ ? *name_ : toString(); }
  // In editor mode one room at a time is selected.
  virtual void setSelected(bool value);
  virtual bool selected() const noexcept { return selected_; }

  std::uint32_t cellCols() const noexcept { return cellCols_; }
  std::uint32_t cellRows() const noexcept { return cellRows_; }

 private:
  // Looks the class up first, so an unregistered name changes nothing; then replaces the view.
  void makeBackgroundView(const std::string& name);
  void disposeBackgroundView();
  void releaseBodies();

  bool selected_ = false;
  std::uint32_t cellCols_ = 0;
  std::uint32_t cellRows_ = 0;
  std::optional<std::string> name_;
  std::string backgroundName_ = "None";
  std::vector<std::unique_ptr<rt::physics::Body>> bodies_;
  std::unique_ptr<KP_View> ownedBackground_;  // a dynamic background; sprite views go back to their pool
  std::unique_ptr<KP_RoomSettings> spareSettings_;  // the emptied bag of the room's last level
};
