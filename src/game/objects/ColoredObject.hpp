#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "kovra/platform/objects/KP_PhysicObject.hpp"

// A level object whose colour name (the level variable `color`) picks the frame of its
// coloured pictures: doors, keys and buttons.
class ColoredObject : public KP_PhysicObject {
  KOVRA_CLASS("objects::ColoredObject", KP_PhysicObject)
 public:
  explicit ColoredObject(const rt::ClassInfo& built = staticClassInfo()) : KP_PhysicObject(built) {}

  const std::string& color() const noexcept { return color_; }
  // Keeps the name as given; a name that is no colour shows the first colour's pictures.
  void setColor(std::string_view value);

  const KP_TextPropertyTable* textPropertyTable() const noexcept override;
  static const KP_TextPropertyTable& coloredObjectTextProperties();

 protected:
  // The 1-based index of the colour, 1 for an unknown name.
  virtual void updateColor(std::int32_t colorIndex) { (void)colorIndex; }

  std::string color_ = "Orange";
};
