/*
 * Checks that KP_ViewLayoutV stacks its children downwards with a gap between them, lines them up
 * horizontally and reports a size that includes paddings. Adding, removing or reordering a child,
 * or changing the spacing, restacks the children at once, so positions can be read straight after
 * the call. Hidden children are a special case: they can be skipped in the stacking and still
 * count in the height.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "LayoutTestSupport.hpp"
#include "kovra/platform/display/layouts/KP_ViewLayoutV.hpp"

namespace {

using layouttest::LayoutScene;
using layouttest::panel;

// Each child: its size, where it starts and whether it is shown.
struct Child {
  double width, height;
  // The start at y -7 makes sure that an expected 0 comes from the layout and not from an
  // untouched child.
  double x = 0, y = -7;
  bool visible = true;
  bool centred = false;  // its origin in the middle rather than at the top-left corner
};

struct Placed {
  double x, y;
};

// Size, place and visibility are set before addView, so the child is already in its final state
// when the layout stacks it. The results are read back in the layout's own child order, which the
// tables rely on.
std::vector<Placed> stack(KP_ViewLayoutV& layout, const std::vector<Child>& children) {
  for (const Child& c : children) {
    KP_SpriteView* view = c.centred ? layouttest::dot(c.width, c.height) : panel(c.width, c.height);
    view->setX(c.x);
    view->setY(c.y);
    view->setVisible(c.visible);
    layout.addView(view);
  }
  std::vector<Placed> placed;
  for (KP_View* view : layout.children()) placed.push_back({view->x(), view->y()});
  return placed;
}

TEST(KP_ViewLayoutV, StacksItsVisibleChildrenByTheirBoundsAndLinesThemUp) {
  LayoutScene scene;
  struct Case {
    std::string what;
    int spacing;
    std::string alignH;
    std::vector<Child> children;
    std::vector<Placed> placed;
    double height;
    bool enableAlign = true;
    bool alignInvisible = false;
  };
  // Positions are cut to whole numbers, but the height keeps its fraction: 20.5 + 10 puts the
  // second child at 30, while the height is 20.5 + 10 + 30 = 60.5. Right alignment gives 100 -
  // 60.7 = 39.3, cut to 39. A hidden child still adds its height and a gap: 10 + 10 + 25 + 10 + 10
  // = 65. Without the horizontal pass the centred child keeps y 5.25, half its height of 10.5.
  for (const Case& c : std::vector<Case>{
           {"spacing 10 after a child 20.5 high",
            10,
            "none",
            {{50, 20.5}, {50, 30}},
            {{0, 0}, {0, 30}},
            60.5},
           {"right-aligned on the widest",
            10,
            "right",
            {{100, 10, 5}, {60.7, 10, -8}},
            {{0, 0}, {39, 20}},
            30},
           {"centred on the widest", 0, "center", {{100, 10}, {50, 10}}, {{0, 0}, {25, 10}}, 20},
           {"x truncated toward zero", 10, "none", {{10, 10, -3.7}}, {{-3, 0}}, 10},
           {"zero puts x at 0", 10, "zero", {{10, 10, 55}}, {{0, 0}}, 10},
           {"a hidden child keeps its place but counts in the height",
            10,
            "left",
            {{10, 10}, {10, 25, 3, 4, false}, {10, 10}},
            {{0, 0}, {3, 4}, {0, 20}},
            65},
           {"alignInvisibleChilds stacks hidden children too",
            10,
            "left",
            {{10, 10}, {10, 25, 3, 4, false}, {10, 10}},
            {{0, 0}, {0, 20}, {0, 55}},
            65,
            true,
            true},
           {"without the horizontal pass x stays and y is not truncated",
            10,
            "left",
            {{10, 10.5, 3.5, 0, true, true}, {10, 10}},
            {{3.5, 5.25}, {0, 20}},
            30.5,
            false},
           // The pause menu: five buttons, no gap, left edges at 0.
           {"the pause menu",
            0,
            "left",
            {{120, 30, 60}, {120, 30, 60}, {120, 30, 60}, {120, 30, 60}, {120, 30, 60}},
            {{0, 0}, {0, 30}, {0, 60}, {0, 90}, {0, 120}},
            150},
       }) {
    KP_ViewLayoutV layout(c.spacing, c.alignH);
    // Both switches are set before the first child is added, so every stacking pass of the case
    // runs with them.
    layout.enableAlign = c.enableAlign;
    layout.setAlignInvisibleChilds(c.alignInvisible);
    std::vector<Placed> placed = stack(layout, c.children);
    ASSERT_EQ(placed.size(), c.placed.size()) << c.what;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_NEAR(placed[i].x, c.placed[i].x, 1e-9) << c.what << ", child " << i;
      EXPECT_NEAR(placed[i].y, c.placed[i].y, 1e-9) << c.what << ", child " << i;
    }
    EXPECT_NEAR(layout.height(), c.height, 1e-9) << c.what;
    layout.removeAll(true);
  }
}

TEST(KP_ViewLayoutV, ReportsItsSizeWithPaddingsAndRestacksOnEveryChange) {
  LayoutScene scene;
  KP_ViewLayoutV layout;
  EXPECT_EQ(layout.spacing(), 10);
  EXPECT_EQ(layout.height(), 0);
  // An empty layout reports the smallest positive double as its width, not 0. Once a padding of 6
  // is added, that amount is lost in rounding and the width compares equal to 6.
  EXPECT_EQ(layout.width(), std::numeric_limits<double>::denorm_min());
  layout.setPaddingV(4);
  layout.setPaddingH(6);
  EXPECT_EQ(layout.height(), 4);
  EXPECT_EQ(layout.width(), 6);

  KP_SpriteView* top = panel(80, 20);
  KP_SpriteView* bottom = panel(30, 10);
  layout.addView(top);
  layout.addView(bottom);
  // The width is the widest child plus padding, 80 + 6. The height is 20 + 10 + 10 for the
  // children and the gap, plus 4; each padding is added once, not per side.
  EXPECT_EQ(layout.width(), 86);
  EXPECT_EQ(layout.height(), 44);
  EXPECT_EQ(bottom->y(), 30);
  // The paddings change only the reported size: the content stays at the origin.
  EXPECT_EQ(top->parent()->x(), 0);
  EXPECT_EQ(top->parent()->y(), 0);

  layout.setChildIndex(bottom, 0);
  EXPECT_EQ(bottom->y(), 0);
  EXPECT_EQ(top->y(), 20);
  // The child above is 10 high, so a gap of 2 brings top from 20 to 12.
  layout.setSpacing(2);
  EXPECT_EQ(top->y(), 12);
  layout.removeView(bottom, true);
  EXPECT_EQ(top->y(), 0);
  layout.removeAll(true);
  EXPECT_EQ(layout.height(), 4);
}

TEST(KP_ViewLayoutV, GetObjectsGivesTheVisibleChildrenInOrderOrLastFirst) {
  LayoutScene scene;
  KP_ViewLayoutV layout(10, "left");
  std::vector<KP_View*> views;
  for (bool shown : {true, false, true}) {
    KP_SpriteView* view = panel(10, 10);
    view->setVisible(shown);
    views.push_back(layout.addView(view));
  }
  EXPECT_EQ(layout.getObjects(), (std::vector<KP_View*>{views[0], views[2]}));
  // Reversing changes the order of the returned list; the hidden middle child stays out of it
  // either way.
  layout.setReverse(true);
  EXPECT_EQ(layout.getObjects(), (std::vector<KP_View*>{views[2], views[0]}));
  layout.removeAll(true);
}

}  // namespace
