/*
 * Counts frames in update() and dispatches its command on the sixtieth.
 */
#include "game/app/ShellWindow.hpp"

ShellWindow::ShellWindow(std::function<std::string()> command, bool closes)
    : KP_Window(staticClassInfo()), command_(std::move(command)), closes_(closes) {}

void ShellWindow::update() {
  KP_Window::update();
  // The test for equality lets only one frame through.
  if (isAnimatied() || closed() || ++shownFrames_ != DELAY) return;
  dispatchGameEvent(command_());
  if (closes_) closeWindow();
}
