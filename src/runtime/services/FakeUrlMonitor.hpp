#pragma once
#include <memory>

#include "runtime/services/ServiceMailbox.hpp"
#include "runtime/services/UrlMonitor.hpp"

namespace rt {

// A monitor for tests: reports what the test says, through the mailbox like the real one.
class FakeUrlMonitor final : public UrlMonitor {
 public:
  explicit FakeUrlMonitor(ServiceMailbox& mailbox = ServiceMailbox::main()) : mailbox_(mailbox) {}

  void start() override {
    ++starts;
    running_ = true;
  }
  void stop() override { running_ = false; }
  bool running() const override { return running_; }
  bool available() const override { return available_; }
  void setStatusListener(StatusListener listener) override { listener_ = std::move(listener); }

  // A probe result, delivered at the next frame while the monitor runs.
  void report(bool available) {
    mailbox_.post([this, alive = std::weak_ptr<int>(alive_), available] {
      if (alive.expired() || !running_) return;
      available_ = available;
      if (listener_) listener_(available);
    });
  }
  int starts = 0;

 private:
  ServiceMailbox& mailbox_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  StatusListener listener_;
  bool running_ = false;
  bool available_ = false;
};

}  // namespace rt
