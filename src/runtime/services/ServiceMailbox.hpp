#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "runtime/stage/FrameHub.hpp"

namespace rt {

// Where the outside services leave their callbacks: any thread may post, and everything posted
// is delivered on the main thread between frames, never inside the call that posted it. A
// callback posted while others are delivered waits for the next delivery; `afterFrames` holds a
// callback back for that many more deliveries.
class ServiceMailbox {
 public:
  // Runs before every other handler of a frame, so the frame's work sees what arrived.
  static constexpr int kFramePriority = 100;

  ServiceMailbox() = default;
  ServiceMailbox(const ServiceMailbox&) = delete;
  ServiceMailbox& operator=(const ServiceMailbox&) = delete;
  ~ServiceMailbox();

  // The program's mailbox, delivered by the main frame hub.
  static ServiceMailbox& main();

  void post(std::function<void()> callback, int afterFrames = 0);
  // Delivers what is due; returns how many callbacks ran.
  int deliver();
  std::size_t pending() const;

  // Delivers at the start of every frame of the hub until detached.
  void attach(FrameHub& frames);
  void detach();

 private:
  struct Letter {
    std::function<void()> callback;
    int waits = 0;
  };
  mutable std::mutex mutex_;
  std::vector<Letter> letters_;
  FrameHandle frame_;
};

}  // namespace rt
