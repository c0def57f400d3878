#pragma once
#include <exception>
#include <utility>

// For walks and teardowns that must go on whatever one step throws: each step runs, the first
// failure is kept, and rethrow() hands it to the caller once everything has run.
class KP_FirstFailure {
 public:
  template <class Step>
  void run(Step&& step) {
    try {
      std::forward<Step>(step)();
    } catch (...) {
      keepCurrent();
    }
  }
  // Inside a catch block: keeps the exception being handled unless one is kept already.
  void keepCurrent() noexcept {
    if (!failure_) failure_ = std::current_exception();
  }
  bool failed() const noexcept { return failure_ != nullptr; }
  void rethrow() {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  std::exception_ptr failure_;
};
