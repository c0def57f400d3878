/*
 * Makes each named clip from the library and gathers what would keep it from serving as a bone
 * animation. Problems are collected and not thrown, so one run reports on all the names. The
 * labels and the bones are checked independently, and a clip can have findings from both.
 */
#include "kovra/platform/animation/KP_BoneArtCheck.hpp"

#include "kovra/platform/animation/boneChildren.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void checkStates(const rt::ArtClip& clip, std::vector<std::string>& problems) {
  const std::vector<rt::FrameLabel>& labels = clip.currentLabels();
  if (labels.empty()) {
    problems.push_back("no frame labels, so no states");
  } else if (labels.front().frame != 1) {
    // parseFromMovieClip starts at the first label, so earlier frames would never be read. A first
    // label on frame 5 reports frames 1 to 4.
    problems.push_back("frames 1 to " + rt::numberToText(labels.front().frame - 1) +
                       " lie in no state (the first label, " + quoted(labels.front().name) +
                       ", is on frame " + rt::numberToText(labels.front().frame) + ")");
  }
}

void checkBones(const rt::ArtLibrary& library, const rt::ArtClip& clip, std::vector<std::string>& problems) {
  // The animation reader picks its bones with the same function, so both apply one rule for what
  // counts as a bone.
  for (const rt::ArtClip* bone : kovra::boneChildren(clip)) {
    auto kind = library.kindOf(bone->className());
    if (kind != rt::ArtLibrary::Kind::Picture && kind != rt::ArtLibrary::Kind::Clip)
      problems.push_back("bone " + quoted(bone->className()) + " is no picture or clip of the library");
  }
}

}  // namespace

std::vector<std::string> KP_BoneArtCheck::check(const rt::ArtLibrary& library,
                                                const std::vector<std::string>& boneClips) {
  std::vector<std::string> findings;
  for (const std::string& name : boneClips) {
    std::vector<std::string> problems;
    // Only a name known to be a clip is made; otherwise this is the name's single finding.
    if (library.kindOf(name) != rt::ArtLibrary::Kind::Clip) {
      problems.push_back("no clip of that name in the library");
    } else {
      auto clip = library.make(name);
      checkStates(*clip, problems);
      checkBones(library, *clip, problems);
    }
    for (const std::string& problem : problems) findings.push_back("bone clip " + name + ": " + problem);
  }
  return findings;
}
