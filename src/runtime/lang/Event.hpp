#pragma once
#include <string>
#include <string_view>

#include "runtime/lang/Object.hpp"

namespace rt {

class EventDispatcher;

// An event: a type text, delivered synchronously to the listeners of that type.
class Event : public Object {
  KOVRA_CLASS("flash.events::Event", Object)
 public:
  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

  const std::string& type() const noexcept { return type_; }
  bool bubbles() const noexcept { return bubbles_; }
  bool cancelable() const noexcept { return cancelable_; }
  EventDispatcher* target() const noexcept { return target_; }
  EventDispatcher* currentTarget() const noexcept { return currentTarget_; }

  // Stops delivery to the listeners not yet called.
  void stopImmediatePropagation() noexcept { stopped_ = true; }
  bool isStopped() const noexcept { return stopped_; }

  std::string toString() const override { return "[Event type=\"" + type_ + "\"]"; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  bool stopped_ = false;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace rt
