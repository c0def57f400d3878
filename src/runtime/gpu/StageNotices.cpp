/*
 * Lists a subtree's lifelines depth first, then dispatches one event type to the listed nodes that
 * still exist and have a stage.
 */
#include "runtime/gpu/StageNotices.hpp"

#include <memory>
#include <vector>

#include "runtime/gpu/Container.hpp"

namespace rt::gpu {
namespace {

void collect(Node& node, std::vector<std::shared_ptr<Node*>>& out) {
  out.push_back(node.lifeline());
  if (auto* container = dynamic_cast<Container*>(&node))
    for (Node* child : container->children()) collect(*child, out);
}

void send(Node& subtree, const char* type) {
  std::vector<std::shared_ptr<Node*>> nodes;
  collect(subtree, nodes);
  for (auto& lifeline : nodes) {
    // Read again on each turn, because an earlier listener may have destroyed the node and left
    // null here.
    Node* node = *lifeline;
    if (!node || !node->stage()) continue;
    node->dispatchEvent(Event(type));
  }
}

}  // namespace

void StageNotices::added(Node& subtree) { send(subtree, Node::ADDED_TO_STAGE); }
// Has to run while the subtree is still attached, since send skips nodes without a stage.
void StageNotices::removed(Node& subtree) { send(subtree, Node::REMOVED_FROM_STAGE); }

}  // namespace rt::gpu
