#pragma once
#include <string>

#include "runtime/display/Sprite.hpp"
#include "runtime/lang/FreeList.hpp"

// A display-list container with a name and a kind of its own ("bitmapSprite", "bitmapClip");
// the display-list node of container views and the base of the bitmap sprite and clip.
// Nodes come from class-wide free lists and are never freed while the program runs.
class KP_BmdContainer : public rt::Sprite, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.display.objects::KP_BmdContainer", rt::Sprite)
 public:
  KP_BmdContainer() = default;

  static rt::FreeList<KP_BmdContainer>& pool();
  // A node from the free list in the state of a new one, or a new node the list owns.
  static KP_BmdContainer* take();
  // Takes every child out, leaves its parent and drops its listeners, then returns it to its
  // free list.
  virtual void release();

  // Releases what the object holds; nothing in the base.
  virtual void destroy() {}
  // Removes the child at index 0 until there is none.
  virtual void removeAll();
  virtual void removeFromParent(bool destroy = true);
  virtual void setPosition(int x, int y);
  virtual void setScale(double scale);
  // Sets the runtime width and height, which scale the container.
  virtual void setSize(int width, int height);
  // name + " : " + type
  std::string toString() const override;

  // The framework's name, apart from the runtime object's own.
  virtual const std::string& name() const noexcept { return name_; }
  virtual void setName(std::string value) { name_ = std::move(value); }
  virtual const std::string& type() const noexcept { return type_; }
  virtual bool smoothing() const noexcept { return smoothing_; }

  bool debugMode = false;

 protected:
  // The state of a new container: transform, filters, listeners, input and names reset.
  void resetContainer();

  std::string type_;
  std::string name_;
  bool smoothing_ = false;
};
