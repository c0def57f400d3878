#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art/ArtClip.hpp"

namespace rt {

namespace detail {
struct ArtLibraryData;
struct ArtSymbol;
}  // namespace detail

// The art library: pictures, clips, sounds and fonts by class name, read from a manifest
// (assets/art/library.xml; its format is described in assets/art/README.md). The manifest
// and every SVG it names are read once, by load(); the parsed SVGs are kept for drawing.
// A library is a cheap handle: copies share the same contents, and art clips keep the
// contents alive as long as they exist.
class ArtLibrary {
 public:
  enum class Kind { Picture, Clip, Sound, Font };

  // Reads and checks everything; on any fault an rt::Error names the file, the element and
  // the problem, and no library is made.
  static ArtLibrary load(const std::string& manifestPath);

  // The library the program runs with, set once at start-up; an rt::Error before that.
  static void setMain(ArtLibrary library);
  static const ArtLibrary& main();
  static bool hasMain() noexcept;

  const std::string& manifestPath() const noexcept;
  bool has(std::string_view name) const noexcept;
  std::optional<Kind> kindOf(std::string_view name) const noexcept;
  // Every name, in text order.
  std::vector<std::string> names() const;
  // The names that clips show as children, in text order.
  std::vector<std::string> namesUsedByClips() const;

  // A new instance of a picture or clip, at frame 1. A name the library lacks, or one that
  // is a sound or a font, is an rt::Error naming the symbol and the manifest.
  std::unique_ptr<ArtClip> make(std::string_view className) const;
  // The path of a sound's file (from the manifest's folder).
  const std::string& soundFile(std::string_view className) const;
  // The family a font class stands for.
  const std::string& fontFamily(std::string_view className) const;

 private:
  explicit ArtLibrary(std::shared_ptr<const detail::ArtLibraryData> data) : data_(std::move(data)) {}
  [[noreturn]] void fail(std::string_view name, std::string_view wanted) const;
  std::shared_ptr<const detail::ArtLibraryData> data_;
};

}  // namespace rt
