#include "kovra/platform/camera/KP_LayerNodes.hpp"

#include "kovra/platform/display/KP_Layer.hpp"
#include "runtime/display/DisplayObject.hpp"
#include "runtime/gpu/Node.hpp"

namespace kovra {

std::size_t KP_LayerNodes::count(const KP_Layer& layer) {
  if (KP_View::gpuMode) return layer.gpuContainer() ? layer.gpuContainer()->numChildren() : 0;
  return layer.bmdContainer() ? layer.bmdContainer()->numChildren() : 0;
}

void KP_LayerNodes::append(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode) {
  if (KP_View::gpuMode) {
    if (gpuNode && layer.gpuContainer()) layer.gpuContainer()->addChild(gpuNode);
  } else if (bmdNode && layer.bmdContainer()) {
    layer.bmdContainer()->addChild(*bmdNode);
  }
}

void KP_LayerNodes::remove(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode) {
  if (KP_View::gpuMode) {
    if (gpuNode && layer.gpuContainer()) layer.gpuContainer()->removeChild(gpuNode);
  } else if (bmdNode && layer.bmdContainer() && bmdNode->parent() == layer.bmdContainer()) {
    layer.bmdContainer()->removeChild(*bmdNode);
  }
}

void KP_LayerNodes::move(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode,
                         std::size_t index) {
  if (KP_View::gpuMode) {
    rt::gpu::Container* box = layer.gpuContainer();
    if (gpuNode && box && box->getChildIndex(gpuNode) >= 0 && index < box->numChildren())
      box->setChildIndex(gpuNode, index);
  } else {
    rt::DisplayObjectContainer* box = layer.bmdContainer();
    if (bmdNode && box && bmdNode->parent() == box && index < box->numChildren())
      box->setChildIndex(*bmdNode, index);
  }
}

}  // namespace kovra
