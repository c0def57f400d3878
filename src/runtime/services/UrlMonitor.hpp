#pragma once
#include <functional>
#include <string>

namespace rt {

// Watches whether a web address can be reached. Once started it reports its availability to
// the status listener (between frames, on the main thread) and goes on probing until stopped;
// start() while it runs probes again at once.
class UrlMonitor {
 public:
  using StatusListener = std::function<void(bool available)>;
  virtual ~UrlMonitor() = default;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;
  // The last availability reported; false before the first report.
  virtual bool available() const = 0;
  virtual void setStatusListener(StatusListener listener) = 0;
};

}  // namespace rt
