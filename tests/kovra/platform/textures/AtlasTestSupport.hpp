#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/art/ArtLibrary.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace atlastest {

inline const std::string kFixtures = std::string(KOVRA_FIXTURES) + "/atlas";

// The fixture art library as the main one, and a hand-moved clock on the main frame hub, which
// the global tweener and the atlas's time slices use.
struct BakingTest : testing::Test {
  void SetUp() override {
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(kFixtures + "/library.xml"));
    rt::FrameHub::main().setClock(clock);
  }
  // Runs main frames until `done` holds, at most `limit`; the number run.
  template <class Done>
  int tickUntil(Done done, int limit = 1000) {
    int frames = 0;
    while (!done() && frames < limit) {
      rt::FrameHub::main().tick();
      ++frames;
    }
    return frames;
  }
  std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string outputPath(const std::string& file) { return std::string(KOVRA_BUILD_DIR) + "/" + file; }

}  // namespace atlastest
