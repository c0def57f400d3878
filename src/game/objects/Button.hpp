#pragma once
#include "game/objects/ColoredObject.hpp"

class KP_ClipView;

// A floor button: while anything stands on it, the doors of its colour are held open; when it
// is left they close.
class Button : public ColoredObject {
  KOVRA_CLASS("objects::Button", ColoredObject)
 public:
  static constexpr double SIZE = 20;
  static constexpr double PUSH_HEIGHT = -8;
  static constexpr double TWEEN_TIME = 8;

  bool enableHold = false;

  Button();
  void createPhysic(rt::physics::Body& groundBody) override;
  void update() override;
  bool pressed() const noexcept { return pressed_; }
  rt::physics::Body* body() const noexcept { return body_; }
  KP_ClipView* buttonTop() const noexcept { return buttonTop_; }

  const rt::PropertyTable* propertyTable() const noexcept override;
  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;
  void updateColor(std::int32_t colorIndex) override;

 private:
  void activate();
  std::size_t standingOn() const;

  rt::physics::Body* body_ = nullptr;
  bool pressed_ = false;
  KP_ClipView* buttonTop_ = nullptr;
};
