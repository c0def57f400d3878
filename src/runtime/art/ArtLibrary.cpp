/*
 * Answers lookups by class name over the shared data that the manifest reader builds, and makes
 * art clips from it. Pictures and clips, sounds, and fonts sit in three separate maps, which
 * kindOf tries in turn. A failed lookup goes to fail, which uses kindOf again to tell an unknown
 * name from one of the wrong kind. The library the program runs with is kept in one slot that
 * setMain fills and main reads.
 */
#include "runtime/art/ArtLibrary.hpp"

#include <algorithm>
#include <set>

#include "runtime/art/ArtLibraryData.hpp"
#include "runtime/art/ArtManifestReader.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace rt {
namespace {

// A static inside a function is made on the first call, so it does not depend on the order in
// which other files' statics are initialised.
std::optional<ArtLibrary>& mainSlot() {
  static NoDestroy<std::optional<ArtLibrary>> slot;
  return *slot;
}

std::string inQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.append(1, '"').append(text).append(1, '"');
  return out;
}

const char* kindName(ArtLibrary::Kind kind) {
  switch (kind) {
    case ArtLibrary::Kind::Picture:
      return "a picture";
    case ArtLibrary::Kind::Clip:
      return "a clip";
    case ArtLibrary::Kind::Sound:
      return "a sound";
    case ArtLibrary::Kind::Font:
      return "a font";
  }
  // Reached just for a value outside the enum.
  return "";
}

}  // namespace

ArtLibrary ArtLibrary::load(const std::string& manifestPath) {
  return ArtLibrary(detail::ArtManifestReader::read(manifestPath));
}

// Replaces an earlier library; clips made from that one hold their own share of its data and stay
// valid.
void ArtLibrary::setMain(ArtLibrary library) { mainSlot() = std::move(library); }

const ArtLibrary& ArtLibrary::main() {
  if (!mainSlot()) throw Error("the art library has not been loaded");
  return *mainSlot();
}

bool ArtLibrary::hasMain() noexcept { return mainSlot().has_value(); }

const std::string& ArtLibrary::manifestPath() const noexcept { return data_->manifest; }

// The reader refuses a name used twice, even across kinds, so the order of the three lookups does
// not change the answer.
std::optional<ArtLibrary::Kind> ArtLibrary::kindOf(std::string_view name) const noexcept {
  if (auto s = data_->symbolsByName.find(name); s != data_->symbolsByName.end())
    return s->second->kind == detail::ArtSymbol::Kind::Picture ? Kind::Picture : Kind::Clip;
  if (data_->soundFiles.count(name)) return Kind::Sound;
  if (data_->fontFamilies.count(name)) return Kind::Font;
  return std::nullopt;
}

bool ArtLibrary::has(std::string_view name) const noexcept { return kindOf(name).has_value(); }

std::vector<std::string> ArtLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [name, symbol] : data_->symbolsByName) out.push_back(name);
  for (auto& [name, file] : data_->soundFiles) out.push_back(name);
  for (auto& [name, family] : data_->fontFamilies) out.push_back(name);
  // Each map is in text order, but the three runs joined are not.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ArtLibrary::namesUsedByClips() const {
  std::set<std::string> used;
  for (const detail::ArtSymbol& symbol : data_->symbols)
    for (const detail::ArtChildTrack& track : symbol.children)
      if (!track.symbol->name.empty()) used.insert(track.symbol->name);
  return {used.begin(), used.end()};
}

void ArtLibrary::fail(std::string_view name, std::string_view wanted) const {
  std::optional<Kind> kind = kindOf(name);
  if (!kind) throw Error(data_->manifest + ": no symbol named " + inQuotes(name));
  throw Error(data_->manifest + ": " + inQuotes(name) + " is " + kindName(*kind) + ", not " +
              std::string(wanted));
}

std::unique_ptr<ArtClip> ArtLibrary::make(std::string_view className) const {
  auto found = data_->symbolsByName.find(className);
  // fail does not return, so below this line the entry exists.
  if (found == data_->symbolsByName.end()) fail(className, "a picture or a clip");
  // std::make_unique cannot reach the private constructor, which is open to this class as a
  // friend.
  return std::unique_ptr<ArtClip>(new ArtClip(data_, *found->second));
}

const std::string& ArtLibrary::soundFile(std::string_view className) const {
  auto found = data_->soundFiles.find(className);
  if (found == data_->soundFiles.end()) fail(className, "a sound");
  return found->second;
}

const std::string& ArtLibrary::fontFamily(std::string_view className) const {
  auto found = data_->fontFamilies.find(className);
  if (found == data_->fontFamilies.end()) fail(className, "a font");
  return found->second;
}

}  // namespace rt
