/*
 * Keeps a colour name and passes its index to the subclass, whether set from code or through the
 * text property.
 */
#include "game/objects/ColoredObject.hpp"

#include "game/constants/Colors.hpp"

void ColoredObject::setColor(std::string_view value) {
  color_ = std::string(value);
  updateColor(Colors::indexOf(value));
}

const KP_TextPropertyTable* ColoredObject::textPropertyTable() const noexcept {
  return &coloredObjectTextProperties();
}

const KP_TextPropertyTable& ColoredObject::coloredObjectTextProperties() {
  using T = ColoredObject;
  // Chained to the game object's table, so the inherited text properties stay reachable.
  static const KP_TextPropertyTable table(
      &KP_GameObject::gameObjectTextProperties(),
      {textProperty<T>(
          "color", [](const T& o) { return o.color(); }, [](T& o, std::string_view v) { o.setColor(v); })});
  return table;
}
