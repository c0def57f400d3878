#pragma once
#include <vector>

class KP_Bounds;
class KP_Camera;
class KP_Game;
class KP_Layer;
namespace rt {
class DisplayObject;
}
namespace rt::gpu {
class Node;
}
namespace rt::physics {
class Space;
}

// The base of the camera's two engines, which stream the level into view and physics as the
// camera moves its rectangles: it keeps the camera's view and physics bounds (the camera changes
// them in place), the game's physics space and the engine's own layers, and puts nodes into and
// out of a layer's container.
class KP_CameraEngine {
 public:
  std::vector<KP_Layer*> layers;  // in the order handed
  KP_Camera* camera;
  KP_Game* game = nullptr;
  KP_Bounds* bounds;
  KP_Bounds* physicBounds;
  rt::physics::Space* physicSpace = nullptr;

  // Takes the camera's bounds objects: replacing them later has no effect on the engine.
  explicit KP_CameraEngine(KP_Camera& camera);
  KP_CameraEngine(const KP_CameraEngine&) = delete;
  KP_CameraEngine& operator=(const KP_CameraEngine&) = delete;
  virtual ~KP_CameraEngine() = default;

  virtual void clear() {}
  // Keeps the game and its physics space.
  virtual void initGame(KP_Game& game);
  void addLayer(KP_Layer* layer);
  // Unlinks every pointer of the layers' on-stage lists; the objects keep (and later pool) them.
  void eraseLayers();
  void clearLayers() { layers.clear(); }

 protected:
  // Sets the layer's resort flag and puts the node of the active back end on top of its container.
  void addChild(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode);
  // Takes the node out of the layer's container; resort is untouched.
  void removeChild(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode);
  bool editorMode() const;
};
