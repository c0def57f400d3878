#include "kovra/platform/data/KP_Pool.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/NoDestroy.hpp"

struct KP_Pool::Record {
  std::unique_ptr<rt::Object> instance;
  FreeList* list;
  bool inFreeList = false;
};

struct KP_Pool::FreeList {
  // The instance and its class are kept beside its record: taken again in the next level, the
  // record and the instance are cold, and reading either would wait for memory.
  struct Returned {
    Record* record;
    rt::Object* instance;
    const std::type_info* type;
  };
  std::string_view name;
  std::vector<Returned> returned;
};

struct KP_Pool::Registry {
  // Map nodes never move, so lists and records are held by address.
  std::unordered_map<const rt::Object*, Record> made;
  // Qualified names are the class information's static texts.
  std::unordered_map<std::string_view, FreeList> lists;
};

KP_Pool::Registry& KP_Pool::registry() {
  static rt::NoDestroy<Registry> all;
  return *all;
}

KP_Pool::FreeList& KP_Pool::freeListOf(const rt::ClassInfo& cls) {
  auto [entry, added] = registry().lists.try_emplace(cls.qualifiedName());
  if (added) entry->second.name = entry->first;
  return entry->second;
}

rt::Object* KP_Pool::pop(FreeList& list, const std::type_info& type) {
  if (list.returned.empty()) return nullptr;
  const FreeList::Returned top = list.returned.back();
  // Two classes under one name (a subclass without its own KOVRA_CLASS) would otherwise hand
  // out one for the other.
  if (*top.type != type)
    throw KP_Error("KP_Pool: the class name \"" + std::string(list.name) +
                   "\" is shared by two classes; every pooled class declares KOVRA_CLASS itself");
  list.returned.pop_back();
  top.record->inFreeList = false;
  return top.instance;
}

void KP_Pool::adopt(FreeList& list, std::unique_ptr<rt::Object> instance) {
  const rt::Object* key = instance.get();
  registry().made.emplace(key, Record{std::move(instance), &list});
}

void KP_Pool::dispose(rt::Object* object) {
  if (!object) return;
  auto& made = registry().made;
  auto found = made.find(object);
  if (found == made.end() || found->second.inFreeList) return;
  Record& record = found->second;
  record.inFreeList = true;
  record.list->returned.push_back({&record, object, &typeid(*object)});
}
