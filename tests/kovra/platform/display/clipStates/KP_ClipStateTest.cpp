/*
 * Checks how KP_ClipState sanitises its frame rate and stores one action per frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kovra/platform/display/clipStates/KP_ClipState.hpp"

namespace {

TEST(KP_ClipState, AnFpsThatIsNotAPositiveNumberBecomesOne) {
  // NaN compares false with everything, so a test for fps <= 0 alone would let it through.
  for (double fps : {0.0, -5.0, double(NAN)}) {
    KP_ClipState state(4, fps);
    EXPECT_EQ(state.fps(), 1) << fps;
    state.setFps(30);
    EXPECT_EQ(state.fps(), 30);
    state.setFps(fps);
    EXPECT_EQ(state.fps(), 1) << fps;
  }
  EXPECT_EQ(KP_ClipState(4).fps(), 60);
}

TEST(KP_ClipState, ActionsOnlyForFramesOfTheState) {
  KP_ClipState state(4);
  int which = 0;
  // Frames count from 1: with four frames, 0 and 5 are ignored and frame 4 lands at index 3.
  for (std::uint32_t frame : {0u, 5u, 4u, 1u})
    state.addFrameAction(frame, [&which, frame] { which = int(frame); });
  ASSERT_EQ(state.actions().size(), 4u);
  EXPECT_FALSE(state.actions()[1]);
  state.actions()[3]();
  EXPECT_EQ(which, 4);
  state.addFrameAction(4, [&which] { which = 40; });  // replaces
  state.actions()[3]();
  EXPECT_EQ(which, 40);
  state.actions()[0]();
  EXPECT_EQ(which, 1);
}

}  // namespace
