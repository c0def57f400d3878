#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/objects/ColoredObject.hpp"

class KP_ClipView;
class KP_SpriteView;
class KP_ViewContainer;
namespace rt {
class SoundChannel;
}
namespace rt::physics {
class Space;
}

// A coloured barrier of four segments, two leaves that slide apart from the middle when it
// opens and back together when it closes. Keys and buttons find the doors of their colour in
// the registry, which the game empties before each level.
class Door : public ColoredObject {
  KOVRA_CLASS("objects::Door", ColoredObject)
 public:
  static constexpr std::string_view VERTICAL = "Vertical";
  static constexpr std::string_view HORISONTAL = "Horisontal";
  static constexpr double SPEED = 60;
  static constexpr double FULL_SIZE = 104;
  static constexpr double SEGMENT_WIDTH = 26;
  static constexpr double SEGMENT_LARGE = 52;
  static constexpr double SEGMENT_MEDIUM = 39;
  static constexpr double SEGMENT_SMALL = 26;

  Door();

  // Makes the six colours' lists empty.
  static void clear();
  // That colour's doors in registration order; none for a name without a list.
  static const std::vector<Door*>& getDoorsByColor(std::string_view color);

  void createPhysic(rt::physics::Body& groundBody) override;
  void onObjectCreated() override;
  void destructor() override;
  void update() override;
  // Ignored while an opening runs.
  void open();
  // Also puts every segment back into the space.
  void close();

  std::int32_t size() const noexcept { return size_; }
  // 2, 3 or 4 cells; any other value keeps the segment length set before.
  void setSize(std::int32_t value);
  const std::string& orient() const noexcept { return orient_; }
  void setOrient(std::string_view value);
  bool opened() const noexcept { return opened_; }
  void setOpened(bool value) { opened_ = value; }

  bool openMode() const noexcept { return openMode_; }
  bool active() const noexcept { return active_; }
  bool isHorisontal() const noexcept { return isHorisontal_; }
  double segmentSize() const noexcept { return segmentSize_; }
  std::int32_t maxPosition() const noexcept { return maxPosition_; }
  // bodyUpB, bodyUpA, bodyDnB, bodyDnA.
  const std::array<rt::physics::Body*, 4>& doorBodies() const noexcept { return doorBodies_; }
  KP_ViewContainer* containerUp() const noexcept { return containerUp_; }
  KP_ViewContainer* containerDn() const noexcept { return containerDn_; }
  KP_SpriteView* doorUp() const noexcept { return doorUp_; }

  const rt::PropertyTable* propertyTable() const noexcept override;
  const KP_TextPropertyTable* textPropertyTable() const noexcept override;
  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;
  void updateColor(std::int32_t colorIndex) override;

 private:
  void startMotion(double velocity);
  void stopSound();
  // Offset k (-3, -1, 1, 3) of a segment along the door's axis.
  std::int32_t segmentOffset(int k) const;
  double along(rt::physics::Vec2 point) const;
  rt::physics::Body& makeSegment(std::int32_t offset);

  static std::map<std::string, std::vector<Door*>, std::less<>>& doors();

  bool opened_ = false;
  std::string orient_ = std::string(VERTICAL);
  std::int32_t size_ = 2;
  bool isHorisontal_ = false;
  bool openMode_ = false;
  bool active_ = false;
  std::int32_t maxPosition_ = 0;
  double segmentSize_ = SEGMENT_SMALL;
  double maxSize_ = 52;
  double minCrop_ = 52;
  rt::physics::Body* bodyUpA_ = nullptr;
  rt::physics::Body* bodyUpB_ = nullptr;
  rt::physics::Body* bodyDnA_ = nullptr;
  rt::physics::Body* bodyDnB_ = nullptr;
  std::array<rt::physics::Body*, 4> doorBodies_{};
  std::shared_ptr<rt::SoundChannel> doorSound_;
  rt::physics::Space* space_ = nullptr;
  KP_ViewContainer* containerUp_ = nullptr;
  KP_ViewContainer* containerDn_ = nullptr;
  KP_SpriteView* doorUp_ = nullptr;
  KP_SpriteView* doorDn_ = nullptr;
  KP_ClipView* lockUp_ = nullptr;
  KP_ClipView* lockDn_ = nullptr;
};
