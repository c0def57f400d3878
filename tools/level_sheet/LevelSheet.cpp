// Draws the first frame of every level's room, whole and at a quarter of its size, into one PNG,
// five to a row in level order, so the rooms can be compared at a glance.
//
//   level_sheet <levels folder> <sheet.png>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "HeadlessGame.hpp"
#include "game/gameplay/Game.hpp"
#include "runtime/files/TextFile.hpp"
#include "runtime/gpu/PngFile.hpp"

namespace {

constexpr int kScale = 4, kColumns = 5, kGap = 6;
constexpr std::uint32_t kPaper = 0xFF202020;
// One sheet pixel stands for a 4 x 4 block, so a 1040 x 780 room becomes a 260 x 195 cell. Both
// room sizes divide evenly by kScale, so no strip is lost at the right or bottom edge.
constexpr int kRoomW = 20 * 52, kRoomH = 15 * 52;
constexpr int kCellW = kRoomW / kScale, kCellH = kRoomH / kScale;

std::vector<std::filesystem::path> levelFiles(const std::filesystem::path& folder) {
  static const std::regex name("level_[0-9][0-9]\\.xml");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (std::regex_match(entry.path().filename().string(), name)) files.push_back(entry.path());
  // A directory is listed in no particular order. The matched names all have two digits, so
  // sorting them as text also sorts them by number.
  std::sort(files.begin(), files.end());
  return files;
}

// Each cell is the mean of the kScale x kScale block of pixels under it.
void paste(const rt::ArgbImage& frame, rt::ArgbImage& sheet, int left, int top) {
  for (int y = 0; y < kCellH; ++y)
    for (int x = 0; x < kCellW; ++x) {
      // Each byte of the pixel is summed on its own: sixteen values of at most 255 reach 4080, far
      // inside 32 bits.
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < kScale; ++dy)
        for (int dx = 0; dx < kScale; ++dx) {
          const std::uint32_t p = frame.at(x * kScale + dx, y * kScale + dy);
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
        }
      std::uint32_t mean = 0;
      for (int c = 0; c < 4; ++c) mean |= (sum[c] / (kScale * kScale)) << (8 * c);
      sheet.at(left + x, top + y) = mean | 0xFF000000;
    }
}

int drawSheet(const std::filesystem::path& folder, const std::string& out) {
  const std::vector<std::filesystem::path> files = levelFiles(folder);
  if (files.empty()) {
    std::fprintf(stderr, "level_sheet: no level_NN.xml in %s\n", folder.c_str());
    return 1;
  }
  // Rounds up so that a part-filled row still gets its space: 7 files give (7 + 4) / 5 = 2 rows.
  const int rows = (static_cast<int>(files.size()) + kColumns - 1) / kColumns;
  rt::ArgbImage sheet(kGap + kColumns * (kCellW + kGap), kGap + rows * (kCellH + kGap), kPaper);
  // The stage takes the room's full size because paste() reads kCellW * kScale by kCellH * kScale
  // pixels from each picture.
  HeadlessGame headless(kRoomW, kRoomH);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The file name pattern guarantees two digits at offset 6, so level_07.xml gives 7.
    const int number = std::stoi(files[i].filename().string().substr(6, 2));
    headless.game().openLevel(rt::loadTextFile(files[i].string()), number);
    headless.game().startGame();
    headless.tick();
    // The cell follows the position in the list, not the level number, so a gap in the numbering
    // leaves no hole in the sheet.
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    paste(headless.picture(), sheet, kGap + col * (kCellW + kGap), kGap + row * (kCellH + kGap));
  }
  headless.game().clear();
  rt::gpu::PngFile::write(sheet, out);
  std::printf("%zu levels in %s\n", files.size(), out.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: level_sheet <levels folder> <sheet.png>\n");
    return 64;
  }
  try {
    return drawSheet(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "level_sheet: %s\n", error.what());
    return 65;
  }
}
