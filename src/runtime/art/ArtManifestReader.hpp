#pragma once
#include <initializer_list>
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
  void resolveChildren();
  void refuseCycles() const;

  void allowAttributes(pugi::xml_node node, std::initializer_list<const char*> names) const;
  int requireWhole(pugi::xml_node node, const char* attribute, int least, int most) const;
  std::string requireName(pugi::xml_node node) const;

  XmlDocument doc_;
  std::string folder_;
  std::shared_ptr<ArtLibraryData> data_;
  std::vector<ChildSource> children_;
};

}  // namespace rt::detail
