#pragma once
#include <string>
#include <string_view>

namespace rt {

// Why an advert did not load. Each kind has a fixed text, which is what callers compare.
struct AdError {
  enum class Kind {
    Internal,
    InternetUnavailable,
    NoAdFound,
    NetworkFailure,
    SessionNotStarted,
    TooManyRequests
  };

  Kind kind = Kind::Internal;

  static constexpr std::string_view textOf(Kind kind) noexcept {
    switch (kind) {
      case Kind::Internal:
        return "INTERNAL";
      case Kind::InternetUnavailable:
        return "INTERNET_UNAVAILABLE";
      case Kind::NoAdFound:
        return "NO_AD_FOUND";
      case Kind::NetworkFailure:
        return "NETWORK_FAILURE";
      case Kind::SessionNotStarted:
        return "SESSION_NOT_STARTED";
      case Kind::TooManyRequests:
        return "TOO_MANY_REQUESTS";
    }
    return "?";
  }
  std::string text() const { return std::string(textOf(kind)); }
};

}  // namespace rt
