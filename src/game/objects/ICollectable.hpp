#pragma once

// What the hero collects by touching it.
class ICollectable {
 public:
  virtual ~ICollectable() = default;
  virtual void collect() = 0;
};
