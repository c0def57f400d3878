/*
 * Shares the camera's bounds, the game's physics space and a list of layers with the derived
 * engines, and passes their node changes on to the layer's container.
 */
#include "kovra/platform/camera/KP_CameraEngine.hpp"

#include "kovra/platform/camera/KP_Camera.hpp"
#include "kovra/platform/camera/KP_LayerNodes.hpp"
#include "kovra/platform/core/KP_Game.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/errors/KP_Error.hpp"

KP_CameraEngine::KP_CameraEngine(KP_Camera& owner)
    : camera(&owner), bounds(owner.bounds), physicBounds(owner.physicBounds) {}

// Until this runs, game and physicSpace are null, so an engine can touch no bodies before it.
void KP_CameraEngine::initGame(KP_Game& value) {
  game = &value;
  physicSpace = value.physicSpace.get();
}

void KP_CameraEngine::addLayer(KP_Layer* layer) {
  if (!layer) throw KP_Error("KP_CameraEngine.addLayer: the layer is null");
  layers.push_back(layer);
}

void KP_CameraEngine::eraseLayers() {
  for (KP_Layer* layer : layers)
    if (layer->objectList) layer->objectList->removeAll();
}

void KP_CameraEngine::addChild(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode) {
  // A new node lands on top whatever its depth, so the layer has to be sorted again; taking one
  // out leaves the others in order.
  layer.resort = true;
  kovra::KP_LayerNodes::append(layer, bmdNode, gpuNode);
}

void KP_CameraEngine::removeChild(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode) {
  kovra::KP_LayerNodes::remove(layer, bmdNode, gpuNode);
}

bool KP_CameraEngine::editorMode() const { return camera->editorMode; }
