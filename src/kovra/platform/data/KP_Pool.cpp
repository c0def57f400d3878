#include "kovra/platform/data/KP_Pool.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

struct Made {
  std::unique_ptr<rt::Object> instance;
  bool inFreeList = false;
};

struct Pools {
  std::unordered_map<const rt::Object*, Made> made;
  // Qualified names are the class information's static texts.
  std::unordered_map<std::string_view, std::vector<rt::Object*>> lists;
};

Pools& pools() {
  static rt::NoDestroy<Pools> all;
  return *all;
}

}  // namespace

rt::Object* KP_Pool::pop(const rt::ClassInfo& cls, const std::type_info& type) {
  Pools& p = pools();
  auto list = p.lists.try_emplace(cls.qualifiedName()).first;
  if (list->second.empty()) return nullptr;
  rt::Object* top = list->second.back();
  // Two classes under one name (a subclass without its own KOVRA_CLASS) would otherwise hand
  // out one for the other.
  if (typeid(*top) != type)
    throw KP_Error("KP_Pool: the class name \"" + std::string(list->first) +
                   "\" is shared by two classes; every pooled class declares KOVRA_CLASS itself");
  list->second.pop_back();
  p.made.at(top).inFreeList = false;
  return top;
}

void KP_Pool::adopt(std::unique_ptr<rt::Object> instance) {
  const rt::Object* key = instance.get();
  pools().made.emplace(key, Made{std::move(instance), false});
}

void KP_Pool::dispose(rt::Object* object) {
  if (!object) return;
  Pools& p = pools();
  auto found = p.made.find(object);
  if (found == p.made.end() || found->second.inFreeList) return;
  found->second.inFreeList = true;
  p.lists[object->qualifiedClassName()].push_back(object);
}
