#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "runtime/services/ServiceMailbox.hpp"
#include "runtime/services/UrlMonitor.hpp"

namespace rt {

// Probes an address over HTTP with libcurl from a worker thread, so a frame never waits for
// the network. A probe succeeds when the server answers with a status below 400; no network,
// a refused connection or a timeout report "not available". While running it probes again
// every `interval` milliseconds; results reach the listener through the mailbox.
class CurlUrlMonitor final : public UrlMonitor {
 public:
  struct Timing {
    int intervalMs = 5000;
    int timeoutMs = 5000;
  };

  CurlUrlMonitor(std::string url, Timing timing, ServiceMailbox& mailbox = ServiceMailbox::main());
  explicit CurlUrlMonitor(std::string url) : CurlUrlMonitor(std::move(url), Timing{}) {}
  ~CurlUrlMonitor() override;

  void start() override;
  void stop() override;
  bool running() const override { return running_; }
  bool available() const override { return available_; }
  void setStatusListener(StatusListener listener) override { listener_ = std::move(listener); }

  const std::string& url() const noexcept { return url_; }
  // One blocking probe; what the worker runs.
  static bool probe(const std::string& url, int timeoutMs);

 private:
  void work();
  void deliver(bool available);

  std::string url_;
  Timing timing_;
  ServiceMailbox& mailbox_;
  StatusListener listener_;
  bool running_ = false;    // main thread
  bool available_ = false;  // main thread
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  std::mutex mutex_;
  std::condition_variable wake_;
  bool probeWanted_ = false;
  bool probing_ = false;
  bool quitting_ = false;
  std::thread worker_;
};

}  // namespace rt
