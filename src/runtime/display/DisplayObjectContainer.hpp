#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "runtime/display/InteractiveObject.hpp"

namespace rt {

// A display object with an ordered list of children, bottom to top. The children are
// non-owning pointers (see DisplayObject for who keeps them alive).
class DisplayObjectContainer : public InteractiveObject {
  KOVRA_CLASS("flash.display::DisplayObjectContainer", InteractiveObject)
 public:
  DisplayObjectContainer() = default;
  ~DisplayObjectContainer() override;

  std::size_t numChildren() const noexcept { return children_.size(); }
  // Adds on top (or at `index`, 0 being the bottom); a child that has a parent leaves it
  // first. Adding the container itself or one of its ancestors, or an index beyond the
  // child count, is an rt::Error and changes nothing. Returns the child.
  DisplayObject& addChild(DisplayObject& child);
  DisplayObject& addChildAt(DisplayObject& child, std::size_t index);
  // Removing an object that is not a child is an rt::Error.
  DisplayObject& removeChild(DisplayObject& child);
  DisplayObject& removeChildAt(std::size_t index);
  void removeChildren();

  // An index beyond the last child is an rt::Error.
  DisplayObject& getChildAt(std::size_t index) const;
  // The first child of that name, or nullptr.
  DisplayObject* getChildByName(std::string_view name) const noexcept;
  // An object that is not a child is an rt::Error.
  std::size_t getChildIndex(const DisplayObject& child) const;
  void setChildIndex(DisplayObject& child, std::size_t index);
  // The given children, in that order, become the first; the others follow in their order.
  // In one pass, where setChildIndex for each would take time squared. An object that is not
  // a child, or one given twice, is an rt::Error and nothing moves.
  void putChildrenFirst(const std::vector<DisplayObject*>& order);
  // True for the container itself and every descendant.
  bool contains(const DisplayObject& object) const noexcept;

  // False: no descendant is ever a hit target; a hit on any of them goes to this container
  // (or, when it is not mouse-enabled either, to its parent).
  bool mouseChildren() const noexcept { return mouseChildren_; }
  void setMouseChildren(bool value) noexcept { mouseChildren_ = value; }

  const std::vector<DisplayObject*>& children() const noexcept { return children_; }

 private:
  friend class DisplayObject;
  friend class DisplayStage;
  void insert(DisplayObject& child, std::size_t index);
  void unlink(DisplayObject& child) noexcept;
  static void setStageOfSubtree(DisplayObject& root, DisplayStage* stage) noexcept;
  // Sends `type` to `root` and its descendants (a snapshot taken first), to each only while
  // its stage is still `expected`, so listeners may change the tree.
  static void notifyStage(DisplayObject& root, std::string_view type, const DisplayStage* expected);

  std::vector<DisplayObject*> children_;
  bool mouseChildren_ = true;
};

}  // namespace rt
