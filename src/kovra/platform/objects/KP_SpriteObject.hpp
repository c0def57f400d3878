#pragma once
#include <string>
#include <string_view>

#include "kovra/platform/objects/KP_GameObject.hpp"

class KP_SpriteView;

// A level object that shows one picture of the art library, found by its class name: the
// level's decoration. Its box does not change, so the objects camera does not refresh it.
class KP_SpriteObject : public KP_GameObject {
  KOVRA_CLASS("kovra.platform.objects::KP_SpriteObject", KP_GameObject)
 public:
  explicit KP_SpriteObject(std::string_view spriteName = {});

  // The base destructor, then the picture is dropped.
  void destructor() override;
  // "KP_SpriteObject [<art name>]"
  std::string toString() const override;
  // The picture's smoothing: the display list only; on the GPU it is ignored and reads false.
  virtual bool smoothing() const;
  virtual void setSmoothing(bool value);

  KP_SpriteView* spriteView() const noexcept { return spriteView_; }

  // smoothing, on top of the game object's.
  const rt::PropertyTable* propertyTable() const noexcept override;
  static const rt::PropertyTable& spriteObjectProperties();

 protected:
  // The picture of the art named by the class name, as the only child.
  void createView() override;

 private:
  KP_SpriteView* spriteView_ = nullptr;
  bool smoothing_ = false;  // kept until the picture exists
};
