#include "game/assets/ArtClasses.hpp"

#include <map>
#include <memory>
#include <string>

#include "runtime/art/ArtClip.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

// A class keeps a view of its name, so the name lives beside it.
struct NamedClass {
  explicit NamedClass(std::string_view text) : name(text), info(name, &rt::ArtClip::staticClassInfo()) {}
  const std::string name;
  const rt::ClassInfo info;
};

}  // namespace

const rt::ClassInfo& ArtClasses::byName(std::string_view name) {
  static rt::NoDestroy<std::map<std::string, std::unique_ptr<NamedClass>, std::less<>>> classes;
  auto found = classes->find(name);
  if (found == classes->end())
    found = classes->emplace(std::string(name), std::make_unique<NamedClass>(name)).first;
  return found->second->info;
}
