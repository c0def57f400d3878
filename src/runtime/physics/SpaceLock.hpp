#pragma once

namespace rt::physics {

class Space;

// Counts who is working through a space's contents (a step, its listeners, a debug drawing).
// While it is held, changes to bodies, shapes and joints wait; the last guard to go applies
// them, in the order they were asked for.
class SpaceLock {
 public:
  bool held() const { return count_ > 0; }

  class Guard {
   public:
    explicit Guard(Space& space);
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard();

   private:
    Space& space_;
  };

 private:
  friend class Guard;
  int count_ = 0;
};

}  // namespace rt::physics
