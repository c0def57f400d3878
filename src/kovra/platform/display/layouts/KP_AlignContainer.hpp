#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class KP_KovraClip;

// A container whose content lives in an inner container, shifted after every change so that
// the content's bounding box is aligned to this container's origin: its left edge, right edge
// or centre on x = 0 ("left", "right", "center"), its top, bottom or centre on y = 0 ("top",
// "bottom", "center"); "none" and "zero" keep the inner container at 0. Other names are not
// refused: they leave the inner container at 0 on that axis.
//
// Every container operation works on the inner container: children added here are its
// children (their parent is the inner container), and the operations that change them realign.
class KP_AlignContainer : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.display.layouts::KP_AlignContainer", KP_ViewContainer)
 public:
  // A new align container every time (they are not pooled); the framework keeps it for the
  // rest of the program, as a container may still list it after it is disposed.
  static KP_AlignContainer* create(std::string_view alignH = "none", std::string_view alignV = "none");

  // The exact class needs create(); subclasses construct directly, passing their own class.
  explicit KP_AlignContainer(std::string_view alignH = "none", std::string_view alignV = "none",
                             const rt::ClassInfo& built = staticClassInfo());
  ~KP_AlignContainer() override;

  // Disposes the inner container, then itself.
  void dispose() override;
  virtual void update();
  virtual void setAlign(std::string_view alignH, std::string_view alignV);

  KP_ViewContainer* createViewContainer(int x = 0, int y = 0) override;
  KP_SpriteView* createSpriteView(const rt::ClassInfo& className, bool smoothing = false, int x = 0,
                                  int y = 0) override;
  KP_ClipView* createClipView(const rt::ClassInfo& className, bool smoothing = false, int fps = 60, int x = 0,
                              int y = 0) override;
  KP_KovraClip* createKovraClip(std::string_view name, bool smoothing = true, int x = 0, int y = 0) override;
  KP_View* addView(KP_View* view) override;
  KP_View* addViewAt(KP_View* view, std::uint32_t index) override;
  void removeView(KP_View* view, bool dispose = false) override;
  KP_View* removeViewAt(std::uint32_t index, bool dispose = false) override;
  // Does not realign.
  void removeAll(bool dispose = false) override;
  KP_View* getViewAt(std::uint32_t index) const override;
  int getChildIndex(const KP_View* child) const override;
  void setChildIndex(KP_View* view, std::uint32_t index) override;
  bool contains(const KP_View* child) const override;

  virtual const std::string& alignH() const { return alignH_; }
  virtual void setAlignH(std::string_view value);
  virtual const std::string& alignV() const { return alignV_; }
  virtual void setAlignV(std::string_view value);
  void setLocked(bool value) override;
  bool locked() const override;
  std::uint32_t numChildren() const override;
  const std::vector<KP_View*>& children() const override;

 protected:
  KP_ViewContainer& inner() const;

  // The inner container; null once disposed.
  KP_ViewContainer* container = nullptr;

 private:
  std::string alignH_ = "none";
  std::string alignV_ = "none";
};
