#pragma once
#include <functional>
#include <memory_resource>
#include <unordered_map>

namespace rt {

namespace detail {
struct NodePool {
  std::pmr::unsynchronized_pool_resource nodes;
};
}  // namespace detail

// A hash map whose nodes come from a pool of its own: a level's many small inserts and erases
// reuse freed nodes instead of going to the heap for each. Not for use across threads.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class PooledHashMap : private detail::NodePool, public std::pmr::unordered_map<Key, Value, Hash, Equal> {
 public:
  PooledHashMap() : std::pmr::unordered_map<Key, Value, Hash, Equal>(&nodes) {}
  PooledHashMap(const PooledHashMap&) = delete;
  PooledHashMap& operator=(const PooledHashMap&) = delete;
};

}  // namespace rt
