#pragma once
#include <string>
#include <string_view>

// The hand-written form of a walk, for level designers, compiled to the walk file that the
// walk player reads. One instruction a line; "#" starts a comment:
//
//   hold <key> <from>-<to>      the key is held from frame <from> to frame <to>, both included
//   click <col> <row> at <f>    one press of the block cursor at cell (col, row) on frame <f>
//   frames <n>                  the walk is n frames long (at least the last frame used + 1)
//
// Keys: left, right, up (arrows), restart (R), or a decimal key code. Frames count from 0: frame
// f is the input applied before game frame f runs.
class WalkScript {
 public:
  WalkScript() = delete;
  // The walk file's text; an rt::Error "<source>:<line>: <problem>" for a line it cannot read.
  static std::string compile(std::string_view text, const std::string& source);
};
