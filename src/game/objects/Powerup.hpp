#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/objects/ICollectable.hpp"
#include "kovra/platform/objects/KP_PhysicObject.hpp"

class BitmapText;
class KP_ClipView;
class KP_ViewContainer;

// One block supply: a kind of block, its subtype and a number of blocks. Either part of the
// level's starting supply (no body) or a pick-up the hero collects (`isPowerup`). It is also
// the supply's picture in the game screen's slot.
class Powerup : public KP_PhysicObject, public ICollectable {
  KOVRA_CLASS("objects::Powerup", KP_PhysicObject)
 public:
  static constexpr double COLLECT_TIME = 30;
  static constexpr double PULSE_TIME = 6;
  static constexpr double SIZE = 54;

  std::int32_t index = 0;
  bool isPowerup = false;

  Powerup();
  ~Powerup() override;

  const std::string& blockType() const noexcept { return blockType_; }
  void setBlockType(std::string_view value);
  // The stored subtype for the kinds that keep one, 0 for the others.
  std::uint32_t subType() const noexcept;
  void setSubType(std::uint32_t value);
  // Read back from the counter's text.
  std::int32_t amount() const noexcept;
  void setAmount(std::int32_t value);

  void createPhysic(rt::physics::Body& groundBody) override;
  void collect() override;
  // Fit for the game screen's slot: out of the grid and the layer lists, at (0, 0), scale 1.
  void reset();
  // One block fewer, unless none is left.
  void decrease();
  void pulseIcon();
  void pulseNumber();
  bool equals(const Powerup& other) const;

  const rt::PropertyTable* propertyTable() const noexcept override;
  const KP_TextPropertyTable* textPropertyTable() const noexcept override;
  const rt::ClassInfo* getEditorPreview() const override;
  KP_ClipView* icon() const noexcept { return icon_; }
  KP_ClipView* circle() const noexcept { return circle_; }

 protected:
  void createView() override;

 private:
  static bool keepsSubType(std::string_view type);
  static bool turnsIcon(std::string_view type);

  std::string blockType_ = "Basic";
  std::uint32_t subType_ = 0;
  std::int32_t amount_ = 1;
  KP_ClipView* button_ = nullptr;
  KP_ClipView* icon_ = nullptr;
  KP_ViewContainer* container_ = nullptr;
  KP_ClipView* circle_ = nullptr;
  std::unique_ptr<BitmapText> number_;
};
