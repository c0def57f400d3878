/*
 * Checks which containers a KP_Layer builds for a type name, what clear removes and how editing is
 * switched. A layer keeps views in its own child list and also owns a display container, which can
 * receive nodes directly; the clear test fills both to show that they are treated differently.
 */
#include <gtest/gtest.h>

#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/objects/ObjectTestSupport.hpp"

namespace {

class Layers : public worldtest::World {};

TEST_F(Layers, TheTypeDecidesWhatALayerHolds) {
  struct Case {
    const char* type;
    bool askedStatic;
    bool isStatic, objects, tiles, rooms, material;
  };
  // The requested static flag counts for "objects" and "clouds", but "material" and "background"
  // become static even when false is passed. A name such as "physic" or "clouds" gets no object,
  // tile or room holder.
  const Case cases[] = {
      {"objects", false, false, true, false, false, false},
      {"objects", true, true, true, false, false, false},
      {"sprites", false, false, true, false, false, false},
      {"material", false, true, false, true, false, true},
      {"background", false, true, false, false, true, false},
      {"physic", false, false, false, false, false, false},
      {"clouds", true, true, false, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    KP_Layer layer("L", k.type, true, false, k.askedStatic);
    EXPECT_EQ(layer.type(), k.type);
    EXPECT_EQ(layer.isStatic, k.isStatic);
    EXPECT_EQ(layer.objectList != nullptr, k.objects);
    EXPECT_EQ(layer.tiles.has_value(), k.tiles);
    EXPECT_EQ(layer.roomList != nullptr, k.rooms);
    EXPECT_EQ(layer.isMaterial, k.material);
    EXPECT_TRUE(layer.useSorting);
  }
  KP_Layer background("Back", "background");
  EXPECT_TRUE(background.roomList->weakKeys());
  EXPECT_EQ(background.toString(), "KP_Layer [Back:background]");
}

TEST_F(Layers, ClearDisposesListedChildrenAndLeavesNodesPutInDirectly) {
  KP_Layer tiles("Ground", "material");
  tiles.tiles->push_back(nullptr);
  KP_ViewContainer* listed = tiles.createViewContainer();
  KP_ViewContainer* direct = KP_ViewContainer::create();
  // Adding to the display container bypasses the layer's child list, so clear does not know this
  // node and leaves it attached.
  tiles.bmdContainer()->addChild(*direct->bmdView());
  tiles.clear();
  EXPECT_TRUE(tiles.tiles->empty());
  EXPECT_EQ(tiles.numChildren(), 0u);
  EXPECT_EQ(listed->bmdView(), nullptr);  // disposed
  EXPECT_EQ(direct->bmdView()->parent(), tiles.bmdContainer());
  // The node has to be detached and disposed by hand, since clear did neither.
  tiles.bmdContainer()->removeChild(*direct->bmdView());
  direct->dispose();
}

TEST_F(Layers, EditingIsADisplayListSwitch) {
  KP_Layer layer("Blocks", "objects");
  EXPECT_TRUE(layer.editable());
  layer.setEditable(false);
  EXPECT_FALSE(layer.editable());
  EXPECT_FALSE(layer.bmdContainer()->mouseChildren());
}

}  // namespace
