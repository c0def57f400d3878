/*
 * Builds the walk text while the level is played. addMouseXY opens an entry for the frame, and
 * clicks and keys are appended to that entry through currentEntry; before the first frame there is
 * none, and they write nothing. toXML joins the groups, and saveXML writes the result to disk.
 */
#include "kovra/engine/utils/KP_WalkRecorder.hpp"

#include <filesystem>
#include <fstream>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/math/KP_Math.hpp"
#include "runtime/files/XmlDocument.hpp"

// A frame rate below 1 falls back to 60, because timer_ would never meet it and the first group
// would never end.
KP_WalkRecorder::KP_WalkRecorder(std::string levelName, std::int32_t fps)
    : fps_(fps > 0 ? fps : 60), levelName_(std::move(levelName)) {
  KP_Math::pseudoRandom = true;
}

void KP_WalkRecorder::addMouseXY(std::int32_t mouseX, std::int32_t mouseY) {
  if (timer_ == 0) {
    // Growing record_ can move its groups, so the pointer is taken anew here, the one place where
    // record_ grows.
    second_ = &record_.emplace_back();
    frame_ = 0;
  }
  ++timer_;
  // Kept apart from timer_, which returns to 0 on a group's last frame while clicks and keys of
  // that frame are still to come. At fps 2 the frames run 0, 1, then 0 in a new group.
  frame_ = static_cast<std::uint32_t>(timer_ - 1);
  if (timer_ == fps_) timer_ = 0;
  second_->push_back(std::to_string(mouseX) + "_" + std::to_string(mouseY));
}

std::string* KP_WalkRecorder::currentEntry() {
  if (!second_ || frame_ >= second_->size()) return nullptr;
  return &(*second_)[frame_];
}

void KP_WalkRecorder::addClick() {
  std::string* entry = currentEntry();
  if (!entry) return;
  *entry += "_click";
  ++clicks_;
}

void KP_WalkRecorder::keyDown(std::uint32_t key) {
  bool& down = keys_[key];
  if (down) return;
  down = true;
  if (std::string* entry = currentEntry()) *entry += "_dn-" + std::to_string(key);
}

void KP_WalkRecorder::keyUp(std::uint32_t key) {
  keys_[key] = false;
  if (std::string* entry = currentEntry()) *entry += "_up-" + std::to_string(key);
}

std::string KP_WalkRecorder::toXML() const {
  rt::XmlDocument file = rt::XmlDocument::create("level", levelName_ + ".xml");
  file.setRootAttribute("clicks", std::to_string(clicks_));
  for (const std::vector<std::string>& group : record_) {
    std::string data;
    for (const std::string& entry : group) data += (data.empty() ? "" : " ") + entry;
    file.appendToRoot("second", {{"data", data}});
  }
  return file.text();
}

std::string KP_WalkRecorder::saveXML(const std::string& folder) const {
  const std::string path = (std::filesystem::path(folder) / (levelName_ + ".xml")).string();
  std::ofstream out(path, std::ios::binary);
  out << toXML();
  // Closing flushes the buffer, so the test below also catches a write that fails only then.
  out.close();
  if (!out) throw KP_Error(path + ": the walk could not be written");
  return path;
}
