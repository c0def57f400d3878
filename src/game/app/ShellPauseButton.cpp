/*
 * Builds the button from two pictures and, in GPU mode, turns the end of a touch into a
 * buttonTriggered event.
 */
#include "game/app/ShellPauseButton.hpp"

#include "game/assets/ArtClasses.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "runtime/gpu/TouchEvent.hpp"

ShellPauseButton::ShellPauseButton() : KP_ViewContainer(staticClassInfo()) {
  // The picture is created in the if's initializer, so it exists in either mode; only the touch
  // flag depends on gpuMode.
  for (const char* art : {"PauseButtonBack", "PauseButtonTop"})
    if (KP_SpriteView* picture = createSpriteView(ArtClasses::byName(art)); gpuMode)
      picture->gpuNode().setTouchable(true);
  if (!gpuMode) return;
  KP_GpuContainer* node = gpuContainer();
  node->setTouchGroup(true);
  node->setName("button");
  touch_ = node->addEventListener(rt::gpu::TouchEvent::TOUCH, [this, node](rt::Event& e) {
    if (static_cast<rt::gpu::TouchEvent&>(e).getTouch(node, rt::gpu::TouchPhase::Ended))
      dispatchEvent(rt::Event("buttonTriggered"));
  });
}

// The touch handler captures this.
ShellPauseButton::~ShellPauseButton() { touch_.remove(); }
