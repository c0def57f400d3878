#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Records what the player does in a level, frame by frame, as a walk file: per frame the
// pointer position, then "_click", "_dn-<key>" and "_up-<key>" tokens in the order they came,
// grouped into one "second" element per `fps` frames. Makes the random functions
// deterministic, so that a replay draws the same values.
class KP_WalkRecorder {
 public:
  explicit KP_WalkRecorder(std::string levelName, std::int32_t fps = 60);

  // Begins a frame; called once per frame, before the frame's other calls.
  void addMouseXY(std::int32_t mouseX, std::int32_t mouseY);
  void addClick();
  // A held key records nothing again until it went up.
  void keyDown(std::uint32_t key);
  void keyUp(std::uint32_t key);

  // The walk file's text.
  std::string toXML() const;
  // Writes the walk file as `levelName` + ".xml" into the folder; returns the path. Throws
  // KP_Error naming the file when it cannot be written.
  std::string saveXML(const std::string& folder) const;

  const std::string& levelName() const noexcept { return levelName_; }
  std::int32_t clicks() const noexcept { return clicks_; }
  const std::vector<std::vector<std::string>>& record() const noexcept { return record_; }

 private:
  std::string* currentEntry();

  std::vector<std::vector<std::string>> record_;
  std::vector<std::string>* second_ = nullptr;
  std::uint32_t frame_ = 0;
  std::int32_t timer_ = 0;
  std::int32_t clicks_ = 0;
  std::map<std::uint32_t, bool> keys_;
  std::int32_t fps_;
  std::string levelName_;
};
