/*
 * Works out how each ground tile looks from the ground around it. Creating, removing or updating a
 * tile leads to redrawTile(), which tests the eight neighbouring cells, writes the quarter kinds
 * and grass into the view's TileData and then has the tile redraw itself. updateTilesAround()
 * repeats this for the neighbours, whose look depends on the changed cell. The tile's view must be
 * in place first, because the data is reached through it.
 */
#include "game/materials/GroundMaterial.hpp"

#include <array>

#include "game/constants/CallbackTypes.hpp"
#include "game/materials/GrassType.hpp"
#include "game/materials/GroundType.hpp"
#include "game/materials/ITileWithData.hpp"
#include "game/materials/TileData.hpp"
#include "game/materials/TileSide.hpp"
#include "game/materials/views/BmdGroundView.hpp"
#include "game/materials/views/GpuGroundView.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/physics/Material.hpp"

namespace {

// The kind of a quarter from its side (h), vertical (v) and diagonal (d) neighbours.
std::int32_t quarterKind(bool h, bool v, bool d) {
  // The diagonal matters only when both other neighbours are ground. Ground to the right and above
  // with an empty right-top cell gives A for the upper right quarter.
  if (h && v) return d ? GroundType::E : GroundType::A;
  if (h) return GroundType::H;
  return v ? GroundType::V : GroundType::F;
}

// Null when the tile has no view or its view keeps no tile data; callers then skip it.
TileData* dataOf(const KP_Tile* tile) {
  auto* view = dynamic_cast<ITileWithData*>(tile->view);
  return view ? &view->getTileData() : nullptr;
}

}  // namespace

GroundMaterial::GroundMaterial(const rt::ClassInfo& texture, std::string materialName,
                               std::string materialCode)
    : KP_CompoundTileMaterial(std::move(materialName), std::move(materialCode), true),
      textureClass(&texture) {
  // Both shapes register the same corner art, because the visible look comes from TileData and not
  // from the tile index.
  const rt::ClassInfo* corner = TileData::getGroundClass(GroundType::F);
  addTiles(KP_TileShapeType::RC1, {corner}, false);
  addTiles(KP_TileShapeType::ADV_RC, {corner}, false);
  setTexture(texture);
  physicMaterial = rt::physics::Material::make(rt::physics::MaterialPreset::sand);
  physicMaterial->setStaticFriction(7);
  physicMaterial->setDynamicFriction(7);
  physicMaterial->setRollingFriction(20);
  physicCbType = CallbackTypes::GROUND();
}

void GroundMaterial::createTileView(KP_Tile* tile) {
  if (KP_View::gpuMode) {
    GpuGroundView* view = GpuGroundView::create();
    tile->gpuView = view;
    tile->view = view;
  } else {
    BmdGroundView* view = BmdGroundView::create();
    tile->bmdView = view;
    tile->view = view;
  }
  redrawTile(tile);
  updateTilesAround(tile);
}

void GroundMaterial::removeTile(KP_Tile* tile) {
  // The tile leaves its cell first, so the neighbours no longer find it when they look for ground.
  KP_CompoundTileMaterial::removeTile(tile);
  if (tile && tile->room) updateTilesAround(tile);
}

KP_Tile* GroundMaterial::updateTile(KP_Tile* tile, std::uint32_t shapeIndex, std::uint32_t tileIndex) {
  // A tile of another kind has no look to draw yet: its replacement is drawn when it is made.
  if (tile && dataOf(tile)) redrawTile(tile);
  KP_Tile* current = KP_CompoundTileMaterial::updateTile(tile, shapeIndex, tileIndex);
  updateTilesAround(current);
  return current;
}

bool GroundMaterial::neighbourCell(const KP_Tile* tile, const TileSide& side, std::uint32_t& col,
                                   std::uint32_t& row) const {
  if (!mapOptions) return false;
  // Signed 64-bit sums let a step left from column 0 give -1 and fail the range test instead of
  // wrapping to a huge column.
  const std::int64_t c = std::int64_t(tile->col) + side.col;
  const std::int64_t r = std::int64_t(tile->row) + side.row;
  if (c < 0 || r < 0 || c >= std::int64_t(mapOptions->roomCols) || r >= std::int64_t(mapOptions->roomRows))
    return false;
  col = static_cast<std::uint32_t>(c);
  row = static_cast<std::uint32_t>(r);
  return true;
}

KP_Tile* GroundMaterial::existTile(const KP_Tile* tile, const TileSide& side) const {
  std::uint32_t col = 0, row = 0;
  if (!tile->room || !neighbourCell(tile, side, col, row)) return nullptr;
  // A cell can hold several tiles in a list. Any ground material counts, so different grounds join
  // without an edge.
  for (KP_Tile* t = tile->room->headAt(col, row); t; t = t->next)
    if (dynamic_cast<const GroundMaterial*>(t->material)) return t;
  return nullptr;
}

bool GroundMaterial::existWall(const KP_Tile* tile, const TileSide& side) const {
  std::uint32_t col = 0, row = 0;
  if (!neighbourCell(tile, side, col, row)) return true;  // the room's border counts as ground
  return existTile(tile, side) != nullptr;
}

// True when the neighbour is ground with its grass locked, not when it shows grass.
bool GroundMaterial::existGrass(const KP_Tile* tile, const TileSide& side) const {
  const KP_Tile* neighbour = existTile(tile, side);
  const TileData* data = neighbour ? dataOf(neighbour) : nullptr;
  return data && data->lockGrass;
}

void GroundMaterial::redrawTile(KP_Tile* tile) const {
  TileData* data = dataOf(tile);
  if (!data) return;
  const bool l = existWall(tile, TileSide::LEFT), r = existWall(tile, TileSide::RIGHT);
  const bool t = existWall(tile, TileSide::TOP), b = existWall(tile, TileSide::BOTTOM);
  const bool lt = existWall(tile, TileSide::LEFT_TOP), lb = existWall(tile, TileSide::LEFT_BOTTOM);
  const bool rt = existWall(tile, TileSide::RIGHT_TOP), rb = existWall(tile, TileSide::RIGHT_BOTTOM);

  data->grass = GrassType::E;
  if (!t && !data->lockGrass) {
    // The strip runs on to the left only if ground lies there with nothing on top and no lock. In
    // a free row of three tiles this gives L, C and R; a lone tile gets F. At the room's side
    // border the diagonal counts as ground too, so the strip ends there.
    const bool toLeft = l && !lt && !existGrass(tile, TileSide::LEFT);
    const bool toRight = r && !rt && !existGrass(tile, TileSide::RIGHT);
    if (toLeft && toRight) {
      data->grass = GrassType::C;
    } else if (toLeft) {
      data->grass = GrassType::R;
    } else if (toRight) {
      data->grass = GrassType::L;
    } else {
      data->grass = GrassType::F;
    }
  }
  data->quadRU = quarterKind(r, t, rt);
  data->quadRD = quarterKind(r, b, rb);
  data->quadLU = quarterKind(l, t, lt);
  data->quadLD = quarterKind(l, b, lb);
  // Comes last, since the view draws from the data just written.
  tile->update();
}

// Diagonal cells are included because inner corners depend on them. redrawTile() does not call
// back here, so a change spreads no further than one ring.
void GroundMaterial::updateTilesAround(const KP_Tile* tile) const {
  const std::array<const TileSide*, 8> sides = {
      &TileSide::LEFT,     &TileSide::RIGHT,       &TileSide::TOP,       &TileSide::BOTTOM,
      &TileSide::LEFT_TOP, &TileSide::LEFT_BOTTOM, &TileSide::RIGHT_TOP, &TileSide::RIGHT_BOTTOM};
  std::array<KP_Tile*, 8> found{};
  for (std::size_t i = 0; i < sides.size(); ++i) found[i] = existTile(tile, *sides[i]);
  for (KP_Tile* neighbour : found)
    if (neighbour) redrawTile(neighbour);
}
