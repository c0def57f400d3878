#pragma once
#include <cstddef>
#include <vector>

class KP_Layer;
namespace rt {
class DisplayObject;
}
namespace rt::gpu {
class Node;
}

namespace kovra {

// The camera's direct work on a layer's container node, on the back end that KP_View::gpuMode
// selects: the engines and the camera view put the nodes of objects, tiles and backgrounds there
// without the container's child-view list. Each takes both nodes of a view; the one of the
// other back end is not used and may be null.
struct KP_LayerNodes {
  // The number of nodes in the layer's container.
  static std::size_t count(const KP_Layer& layer);
  // Puts the node on top (a node already there moves to the top).
  static void append(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode);
  // Takes the node out; a node of another container, or none, is left alone.
  static void remove(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode);
  // Moves a node of the layer's container to the index; any other node is left alone.
  static void move(KP_Layer& layer, rt::DisplayObject* bmdNode, rt::gpu::Node* gpuNode, std::size_t index);
  // As move() of each node to its index in the list, first to last, in one pass.
  static void moveInOrder(KP_Layer& layer, const std::vector<rt::DisplayObject*>& bmdNodes,
                          const std::vector<rt::gpu::Node*>& gpuNodes);
};

}  // namespace kovra
