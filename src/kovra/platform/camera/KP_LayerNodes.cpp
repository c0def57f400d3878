#include "kovra/platform/camera/KP_LayerNodes.hpp"

#include <algorithm>

#include "kovra/platform/display/KP_Layer.hpp"
#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/gpu/Node.hpp"
#include "runtime/lang/Error.hpp"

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
  // Every frame re-sorts every object of a layer, nearly always into the order it has: a node
  // already in place costs nothing, so a large level does not sort in time squared.
  if (KP_View::gpuMode) {
    rt::gpu::Container* box = layer.gpuContainer();
    if (!gpuNode || !box || index >= box->numChildren() || box->getChildAt(index) == gpuNode) return;
    if (box->getChildIndex(gpuNode) >= 0) box->setChildIndex(gpuNode, index);
  } else {
    rt::DisplayObjectContainer* box = layer.bmdContainer();
    if (!bmdNode || !box || index >= box->numChildren() || &box->getChildAt(index) == bmdNode) return;
    if (bmdNode->parent() == box) box->setChildIndex(*bmdNode, index);
  }
}

namespace {

// Moving each node in turn takes time squared in the container's size; putting them first in
// one pass gives the same order when every node is a distinct child and none lies past the end.
template <class Box, class Node, class MoveOne>
void moveEach(Box* box, const std::vector<Node*>& nodes, MoveOne moveOne) {
  if (!box) return;
  std::vector<Node*> own(nodes.begin(), nodes.begin() + std::min(nodes.size(), box->numChildren()));
  if (std::all_of(own.begin(), own.end(), [&](Node* n) { return n && n->parent() == box; })) {
    try {
      box->putChildrenFirst(own);
      return;
    } catch (const rt::Error&) {  // a node given twice: one by one, as move() takes it
    }
  }
  for (std::size_t i = 0; i < own.size(); ++i) moveOne(own[i], i);
}

}  // namespace

void KP_LayerNodes::moveInOrder(KP_Layer& layer, const std::vector<rt::DisplayObject*>& bmdNodes,
                                const std::vector<rt::gpu::Node*>& gpuNodes) {
  if (KP_View::gpuMode)
    moveEach(layer.gpuContainer(), gpuNodes,
             [&](rt::gpu::Node* n, std::size_t i) { move(layer, nullptr, n, i); });
  else
    moveEach(layer.bmdContainer(), bmdNodes,
             [&](rt::DisplayObject* n, std::size_t i) { move(layer, n, nullptr, i); });
}

}  // namespace kovra
