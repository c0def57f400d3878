/*
 * Makes a control's GPU container a single named touch target and answers questions about the
 * touches on it. The name is what the game controller checks to keep such touches from the cursor.
 */
#include "game/controls/TouchControl.hpp"

#include "game/controls/GameController.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/gpu/TouchEvent.hpp"

rt::ListenerHandle TouchControl::makeTouchTarget(KP_ViewContainer& control,
                                                 std::function<void(const rt::gpu::TouchEvent&)> handler) {
  if (!KP_View::gpuMode || !control.gpuView()) return {};
  // Only a container node can be a group; for other nodes the caller gets an empty handle.
  auto* node = dynamic_cast<rt::gpu::Container*>(control.gpuView());
  if (!node) return {};
  // Reaches only the children present now, so a control must create its clips before this call.
  for (std::size_t i = 0; i < node->numChildren(); ++i) node->getChildAt(i)->setTouchable(true);
  node->setTouchable(true);
  node->setTouchGroup(true);
  node->setName(GameController::BUTTON_NAME);
  return node->addEventListener(rt::gpu::TouchEvent::TOUCH, [handler = std::move(handler)](rt::Event& e) {
    handler(static_cast<rt::gpu::TouchEvent&>(e));
  });
}

const rt::gpu::Touch* TouchControl::touchOn(const KP_ViewContainer& control,
                                            const rt::gpu::TouchEvent& event) {
  return control.gpuView() ? event.getTouch(control.gpuView()) : nullptr;
}

bool TouchControl::draggedOff(const KP_ViewContainer& control, const rt::gpu::Touch& touch, double margin) {
  // The bounds and the touch are both in stage coordinates. With x 20, width 100 and margin 10, a
  // finger at 130 is still on and one at 131 is off.
  const rt::Rectangle box = control.gpuView()->bounds(nullptr);
  const double x = touch.globalX();
  const double y = touch.globalY();
  return x < box.x - margin || x > box.x + box.width + margin || y < box.y - margin ||
         y > box.y + box.height + margin;
}
