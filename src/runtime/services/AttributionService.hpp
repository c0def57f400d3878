#pragma once
#include <string>

namespace rt {

// An install-attribution SDK: started once with the app's token, then records events by token.
class AttributionService {
 public:
  struct Start {
    std::string appToken;
    std::string environment;  // "production" or "sandbox"
    std::string logLevel;
    bool eventBuffering = false;
  };
  virtual ~AttributionService() = default;
  virtual void start(const Start& settings) = 0;
  virtual void trackEvent(const std::string& eventToken) = 0;
};

}  // namespace rt
