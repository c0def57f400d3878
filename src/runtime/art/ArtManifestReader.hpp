#pragma once
#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "runtime/art/ArtLibraryData.hpp"
#include "runtime/files/XmlDocument.hpp"

namespace rt::detail {

// Reads an art manifest and every SVG it names into a new ArtLibraryData. Everything is
// checked before anything is handed out: a fault throws an rt::Error that names the file,
// the element and the problem, and nothing is kept.
class ArtManifestReader {
 public:
  static constexpr int kMaxFrames = 10000;
  // Limits no real library meets (the game's own is far inside them), so that a hostile or
  // mistaken manifest is refused instead of exhausting memory or the stack.
  static constexpr int kMaxDepth = 32;               // clips inside clips
  static constexpr long kMaxInstances = 10000;       // art clips made by one make()
  static constexpr long kMaxPoses = 1000000;         // frames times children, whole library
  static constexpr double kMaxLibraryPixels = 64e6;  // every picture frame's frame area
  static constexpr double kMaxPosition = 1e6;        // pixels, for x and y
  static constexpr double kMaxRotation = 36000;      // degrees
  static constexpr double kMaxScale = 1000;

  static std::shared_ptr<ArtLibraryData> read(const std::string& manifestPath);

 private:
  struct Key {
    int frame;
    ArtPose pose;
    bool linear;
  };
  // A child whose symbol is named, resolved once every symbol is known.
  struct ChildSource {
    ArtSymbol* clip;
    std::size_t index;
    std::string symbolName;  // empty for an inline symbol
    pugi::xml_node node;
    int largestChildFrame;
    pugi::xml_node largestChildFrameNode;
  };

  explicit ArtManifestReader(const std::string& manifestPath);
  void readTopLevel(pugi::xml_node node);
  void claimName(pugi::xml_node node, const std::string& name);
  ArtSymbol& readPicture(pugi::xml_node node, std::string name);
  ArtSymbol& readClip(pugi::xml_node node, std::string name);
  void readLabel(ArtSymbol& clip, pugi::xml_node node);
  void readChild(ArtSymbol& clip, pugi::xml_node node);
  ArtPose readPose(pugi::xml_node node, const ArtPose& previous, bool& linear) const;
  static std::vector<ArtPose> expand(const std::vector<Key>& keys, int frames);
  const SvgFile& svgFile(pugi::xml_node node, const std::string& relativePath);
  std::string insideAssets(pugi::xml_node node, const char* attribute, const std::string& relativePath) const;
  double poseNumber(pugi::xml_node node, const char* attribute, double fallback, double limit) const;
  void resolveChildren();
  void refuseCycles() const;
  struct ClipSize {
    long instances;  // art clips one make() builds, the clip itself included
    int depth;       // 1: no clip inside
    void add(const ClipSize& child) {
      instances += child.instances;
      depth = std::max(depth, child.depth + 1);
    }
  };
  using ChildNodes = std::map<std::pair<const ArtSymbol*, std::size_t>, pugi::xml_node>;
  void refuseCycleFrom(const ArtSymbol& start, const ChildNodes& nodes,
                       std::map<const ArtSymbol*, ClipSize>& sizes) const;

  void allowAttributes(pugi::xml_node node, std::initializer_list<const char*> names) const;
  int requireWhole(pugi::xml_node node, const char* attribute, int least, int most) const;
  std::string requireName(pugi::xml_node node) const;

  XmlDocument doc_;
  std::string folder_;
  std::shared_ptr<ArtLibraryData> data_;
  std::vector<ChildSource> children_;
  std::map<const ArtSymbol*, pugi::xml_node> clipNodes_;
  int depth_ = 0;  // clips being read inside one another
  long poses_ = 0;
  double pixels_ = 0;
};

}  // namespace rt::detail
