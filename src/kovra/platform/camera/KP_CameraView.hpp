#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class KP_DynamicBackground;
class KP_GameObject;
class KP_Layer;
class KP_MapOptions;

// The container of all map layers inside the game view. It scrolls the layers by the camera
// position, keeps the level's common background beneath them and out of the scrolling, and puts
// the children of sorted layers in depth order: tiles by the draw numbers of the tiles engine,
// objects by their sortingPriority. Children, bottom to top: the common background (when there
// is one), then the layers in the order given to updateLayersView.
class KP_CameraView : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.camera::KP_CameraView", KP_ViewContainer)
 public:
  explicit KP_CameraView(const KP_MapOptions& mapOptions);
  ~KP_CameraView() override;

  // Takes every child out (without disposing it), makes the common background again from its
  // name, then adds the layers on top in the given order.
  void updateLayersView(const std::vector<KP_Layer*>& layers);
  // The camera position becomes NaN, the common background is disposed (its name stays), and
  // every given layer is cleared.
  void clear(const std::vector<KP_Layer*>& layers);
  // Places every layer at minus the camera position and sorts the sorted layers that were
  // appended to; static layers only when `redrawStatic` is true.
  void redrawLayers(const std::vector<KP_Layer*>& layers, bool redrawStatic);

  const std::string& commonBackgroundName() const noexcept { return commonBackgroundName_; }
  // An empty name is "None". Makes the background again at once, even for the same name; an
  // unregistered name is the class registry's error, after the old background is gone.
  void setCommonBackgroundName(std::string_view name);
  KP_View* commonBackground() const noexcept { return commonBackground_; }

  double cameraX() const noexcept { return cameraX_; }
  void setCameraX(double value) noexcept { cameraX_ = value; }
  double cameraY() const noexcept { return cameraY_; }
  void setCameraY(double value) noexcept { cameraY_ = value; }
  // The pointer's world position: its position in the view's display object plus the camera
  // position. Display-list back end only; in GPU mode a KP_Error.
  double mouseX() const;
  double mouseY() const;

  // Framework-internal: the common background is a dynamic background, and which.
  bool hasDynamicBackground() const noexcept { return dynamicBackground_ != nullptr; }
  KP_DynamicBackground* dynamicBackground() const noexcept { return dynamicBackground_; }

 private:
  void updateCommonBackground();
  void dropCommonBackground();
  void sortTiles(KP_Layer& layer);
  void sortObjects(KP_Layer& layer);

  double cameraX_;
  double cameraY_;
  std::string commonBackgroundName_ = "None";
  KP_View* commonBackground_ = nullptr;
  KP_DynamicBackground* dynamicBackground_ = nullptr;
  std::unique_ptr<KP_View> ownedBackground_;  // a dynamic background; sprite views go back to their pool
  std::vector<KP_GameObject*> sortingArray_;
};
