#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/art/FrameLabel.hpp"
#include "runtime/art/SvgFile.hpp"
#include "runtime/lang/ClassInfo.hpp"

namespace rt::detail {

// A child's pose on one frame of its clip.
struct ArtPose {
  double x = 0, y = 0;
  double rotation = 0;  // degrees
  double scaleX = 1, scaleY = 1;
  int frame = 1;  // the child's own frame
};

// One child instance of a clip: its symbol and its pose on every frame of the clip.
struct ArtChildTrack {
  const struct ArtSymbol* symbol = nullptr;
  std::vector<ArtPose> poses;  // index = frame - 1
};

// A picture or a clip of the library, named or not. Never moved once made, so its class
// information can refer to its name.
struct ArtSymbol {
  enum class Kind { Picture, Clip };

  ArtSymbol(std::string symbolName, Kind symbolKind, const ClassInfo& unnamedClass)
      : name(std::move(symbolName)), kind(symbolKind) {
    if (name.empty()) {
      classInfo = &unnamedClass;
    } else {
      ownClass.emplace(name, &unnamedClass);
      classInfo = &*ownClass;
    }
  }
  ArtSymbol(const ArtSymbol&) = delete;
  ArtSymbol& operator=(const ArtSymbol&) = delete;

  int totalFrames() const noexcept {
    return kind == Kind::Picture ? static_cast<int>(frameIds.size()) : frames;
  }
  // The measured geometry of a picture's frame (1-based), measured on first use.
  const SvgFile::Geometry& geometry(int frame) const {
    auto& slot = geometryCache[static_cast<std::size_t>(frame - 1)];
    if (!slot) slot = svg->geometry(frameIds[static_cast<std::size_t>(frame - 1)]);
    return *slot;
  }

  std::string name;  // empty for an unnamed symbol
  Kind kind;
  std::optional<ClassInfo> ownClass;
  const ClassInfo* classInfo = nullptr;

  // A picture: its file and one element id per frame (an empty id is the whole file).
  const SvgFile* svg = nullptr;
  std::vector<std::string> frameIds;
  mutable std::vector<std::optional<SvgFile::Geometry>> geometryCache;

  // A clip: its frame count, labels in frame order and children bottom to top.
  int frames = 1;
  std::vector<FrameLabel> labels;
  std::vector<ArtChildTrack> children;
};

// Everything one manifest holds, read once and never changed afterwards (but for the
// geometry cache). Art clips share it, so it lives as long as the last of them.
struct ArtLibraryData {
  std::string manifest;
  std::map<std::string, std::unique_ptr<SvgFile>> svgFiles;  // by path
  std::deque<ArtSymbol> symbols;
  std::map<std::string, const ArtSymbol*, std::less<>> symbolsByName;
  std::map<std::string, std::string, std::less<>> soundFiles;    // class name to file path
  std::map<std::string, std::string, std::less<>> fontFamilies;  // class name to family
};

}  // namespace rt::detail
