/*
 * Runs the real synthesiser program on all the recipes at once, writes the results to a scratch
 * folder and compares them with the sounds kept among the assets. Names are compared first, then
 * contents, since the content check walks only the new files and would not notice a kept sound
 * that has no recipe.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
const fs::path kSounds = fs::path(KOVRA_ASSETS) / "sounds";

std::vector<char> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives no bytes, so a missing sound differs from any output that
  // has content.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the arguments by value because the child's argv needs writable pointers, which stay valid
// while args lives. The result is the exit code, or -1 if the program did not start or was ended
// by a signal.
int run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> stems(const fs::path& folder, const std::set<std::string>& extensions) {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (extensions.count(entry.path().extension().string())) out.insert(entry.path().stem().string());
  }
  return out;
}

// The committed sounds are exactly what the synthesiser makes of the committed recipes, so
// anyone can regenerate them and a changed recipe cannot go unnoticed.
TEST(Synthesiser, RemakesEveryCommittedSoundByteForByte) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  fs::path scratch = fs::temp_directory_path() / ("synth-remake-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::vector<std::string> args = {KOVRA_SYNTH, "--out", scratch.string()};
  for (const auto& entry : fs::directory_iterator(kSounds / "recipes")) args.push_back(entry.path().string());
  ASSERT_EQ(run(args), 0);

  EXPECT_EQ(stems(kSounds / "recipes", {".txt"}), stems(kSounds, {".wav", ".ogg"}))
      << "every recipe has one committed sound and every sound a recipe";
  for (const auto& entry : fs::directory_iterator(scratch)) {
    fs::path committed = kSounds / entry.path().filename();
    EXPECT_TRUE(bytesOf(entry.path()) == bytesOf(committed))
        << committed << " differs from its recipe's output";
  }
  fs::remove_all(scratch);
}

}  // namespace
