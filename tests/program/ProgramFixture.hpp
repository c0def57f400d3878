#pragma once
// The program's tests: a headless run of the game itself in a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/app/Settings.hpp"
#include "program/Brakmoor.hpp"
#include "program/Picture.hpp"
#include "runtime/geom/ArgbImage.hpp"

namespace programtest {

namespace fs = std::filesystem;

// The launch screen's art alone (tests/fixtures/app).
inline const std::string kLaunchAssets = std::string(KOVRA_FIXTURES) + "/app";

struct Program : testing::Test {
  fs::path output;
  void SetUp() override {
    output = fs::path(KOVRA_TEST_OUTPUT) / "program" /
             testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(output);
    fs::create_directories(output);
  }
  // Headless, level 1, saves in the test's folder.
  ProgramOptions options(std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {
        "--headless", "--frames", "1", "--level", "1", "--save-dir", (output / "saves").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return ProgramOptions::parse(args);
  }
};

// The colour at a point of a picture, 0xRRGGBB.
inline std::uint32_t rgbAt(const rt::ArgbImage& image, int x, int y) { return image.at(x, y) & 0xFFFFFFu; }

}  // namespace programtest
