/*
 * Holds posted callbacks in a list guarded by a mutex and runs the due ones at each delivery, in
 * the order they were posted. Attached to a frame hub, it delivers once per frame.
 */
#include "runtime/services/ServiceMailbox.hpp"

#include "runtime/lang/NoDestroy.hpp"

namespace rt {

ServiceMailbox::~ServiceMailbox() { detach(); }

ServiceMailbox& ServiceMailbox::main() {
  static NoDestroy<ServiceMailbox> mailbox;
  return *mailbox;
}

void ServiceMailbox::post(std::function<void()> callback, int afterFrames) {
  std::lock_guard lock(mutex_);
  letters_.push_back({std::move(callback), afterFrames < 0 ? 0 : afterFrames});
}

int ServiceMailbox::deliver() {
  std::vector<Letter> due;
  {
    std::lock_guard lock(mutex_);
    std::vector<Letter> waiting;
    for (Letter& letter : letters_) {
      // A letter posted with 2 is held at two deliveries, counting 2 then 1, and runs at the
      // third.
      if (letter.waits-- > 0)
        waiting.push_back(std::move(letter));
      else
        due.push_back(std::move(letter));
    }
    letters_ = std::move(waiting);
  }
  // Runs without the lock, because a callback may post again and the mutex is not recursive.
  for (Letter& letter : due) letter.callback();
  return static_cast<int>(due.size());
}

std::size_t ServiceMailbox::pending() const {
  std::lock_guard lock(mutex_);
  return letters_.size();
}

void ServiceMailbox::attach(FrameHub& frames) {
  detach();
  frame_ = frames.add(
      "services", [this] { deliver(); }, kFramePriority);
}

void ServiceMailbox::detach() { frame_.remove(); }

}  // namespace rt
