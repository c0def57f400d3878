// Draws every picture and clip of an art library into one PNG: each frame of a picture in a
// cell of its own, each clip as a strip of its frames (bone animations with their labels), every
// cell named. Frames are scaled down to fit a cell, never up; the red cross is the registration
// point.
//
//   contact_sheet [library.xml] [sheet.png]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/TextField.hpp"

namespace {

constexpr int kCell = 150;     // side of a frame's picture
constexpr int kLabel = 30;     // room for the name under it
constexpr int kMaxStrip = 24;  // frames shown of a long clip, evenly spread
constexpr std::uint32_t kPaper = 0xFFF3F1EC, kCellPaper = 0xFFFFFFFF, kInk = 0x2B2D42, kMark = 0xFFE4572E;

struct Cell {
  std::string symbol;
  int frame;
  std::string caption;
  bool startsRow;  // a clip's strip begins on a new row
};

std::vector<int> framesShown(int total) {
  std::vector<int> frames;
  if (total <= kMaxStrip) {
    for (int f = 1; f <= total; ++f) frames.push_back(f);
  } else {
    for (int i = 0; i < kMaxStrip; ++i)
      frames.push_back(1 + int(std::lround(double(i) * double(total - 1) / double(kMaxStrip - 1))));
  }
  return frames;
}

std::string labelAt(const rt::ArtClip& clip, int frame) {
  for (const rt::FrameLabel& label : clip.currentLabels())
    if (label.frame == frame) return " " + label.name;
  return "";
}

std::vector<Cell> cellsOf(const rt::ArtLibrary& library) {
  std::vector<Cell> cells;
  for (const std::string& name : library.names()) {
    auto kind = library.kindOf(name);
    if (kind != rt::ArtLibrary::Kind::Picture && kind != rt::ArtLibrary::Kind::Clip) continue;
    auto clip = library.make(name);
    int total = clip->totalFrames();
    if (kind == rt::ArtLibrary::Kind::Picture || total == 1) {
      for (int f = 1; f <= total; ++f)
        cells.push_back({name, f, total == 1 ? name : name + " " + std::to_string(f), false});
      continue;
    }
    bool first = true;
    for (int f : framesShown(total)) {
      std::string caption = first ? name + " " + std::to_string(f) : std::to_string(f);
      cells.push_back({name, f, caption + labelAt(*clip, f), first});
      first = false;
    }
  }
  return cells;
}

void drawText(rt::BitmapData& sheet, const std::string& text, double x, double y, double width, double size) {
  rt::TextField field;
  field.setText(text);
  field.setSize(size);
  field.setTextColor(kInk);
  field.setWidth(width);
  field.setHeight(size * 1.6);
  sheet.draw(field, rt::Matrix{1, 0, 0, 1, x, y});
}

void drawCell(rt::BitmapData& sheet, const rt::ArtLibrary& library, const Cell& cell, int x, int y) {
  sheet.fillRect({double(x), double(y), double(kCell), double(kCell)}, kCellPaper);
  auto clip = library.make(cell.symbol);
  clip->gotoAndStop(cell.frame);
  rt::Rectangle box = clip->getBounds(*clip);
  double side = std::max({box.width, box.height, 1.0});
  double scale = std::min(1.0, (kCell - 12) / side);
  double ox = x + kCell / 2.0 - (box.x + box.width / 2) * scale;
  double oy = y + kCell / 2.0 - (box.y + box.height / 2) * scale;
  rt::Rectangle clipRect{double(x), double(y), double(kCell), double(kCell)};
  sheet.draw(*clip, rt::Matrix{scale, 0, 0, scale, ox, oy}, clipRect);
  for (int d = -4; d <= 4; ++d) {
    sheet.setPixel32(int(ox) + d, int(oy), kMark);
    sheet.setPixel32(int(ox), int(oy) + d, kMark);
  }
  std::string caption = cell.caption;
  if (scale < 1) caption += " (" + std::to_string(int(std::lround(scale * 100))) + "%)";
  drawText(sheet, caption, x, y + kCell + 2, kCell, 11);
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifest = argc > 1 ? argv[1] : std::string(KOVRA_ASSETS) + "/art/library.xml";
  std::string output = argc > 2 ? argv[2] : "contact-sheet.png";
  try {
    rt::ArtLibrary library = rt::ArtLibrary::load(manifest);
    std::vector<Cell> cells = cellsOf(library);
    const int pitchX = kCell + 8, pitchY = kCell + kLabel;
    // As many columns as keep the sheet within a bitmap's largest side.
    int columns = 16;
    auto rowsFor = [&](int cols) {
      int rows = 0, col = cols;
      for (const Cell& c : cells) {
        if (col == cols || (c.startsRow && col != 0)) ++rows, col = 0;
        ++col;
      }
      return rows;
    };
    while (rowsFor(columns) * pitchY + 8 > rt::BitmapData::kMaxSide &&
           (columns + 1) * pitchX < rt::BitmapData::kMaxSide)
      ++columns;
    int rows = rowsFor(columns);
    rt::BitmapData sheet(columns * pitchX + 8, rows * pitchY + 8, kPaper);
    int row = -1, col = columns;
    for (const Cell& c : cells) {
      if (col == columns || (c.startsRow && col != 0)) ++row, col = 0;
      drawCell(sheet, library, c, 8 + col * pitchX, 8 + row * pitchY);
      ++col;
    }
    sheet.writePng(output);
    std::printf("%zu frames of %s drawn into %s (%d by %d)\n", cells.size(), manifest.c_str(), output.c_str(),
                sheet.width(), sheet.height());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contact_sheet: %s\n", e.what());
    return 1;
  }
}
