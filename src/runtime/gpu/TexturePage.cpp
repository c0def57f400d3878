/*
 * Owns one SDL texture and keeps its contents in straight alpha. A page checks its size, creates
 * the texture, clears it and enrolls with the context, and its destructor undoes this. Uploads
 * convert premultiplied rows, write them at the top and clear what an earlier, taller upload left
 * below. Each change of contents takes a new generation number, which tells holders of copies that
 * theirs are out of date.
 */
#include "runtime/gpu/TexturePage.hpp"

#include <SDL.h>

#include <string>
#include <vector>

#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/StraightAlpha.hpp"
#include "runtime/lang/Error.hpp"

namespace rt::gpu {
namespace {

// One count for all pages, so a page made where an old one lay never repeats its generation.
std::uint64_t nextGeneration() {
  static std::uint64_t generation = 0;
  return ++generation;
}

}  // namespace

TexturePage::TexturePage(GpuContext& context, int pixelWidth, int pixelHeight)
    : context_(&context), width_(pixelWidth), height_(pixelHeight) {
  if (width_ <= 0 || height_ <= 0)
    throw Error("Texture: size must be positive, not " + std::to_string(width_) + " by " +
                std::to_string(height_));
  int limit = context.maxTextureSize();
  // A limit of zero or less turns this check off.
  if (limit > 0 && (width_ > limit || height_ > limit))
    throw Error("Texture: " + std::to_string(width_) + " by " + std::to_string(height_) +
                " pixels is larger than the renderer's limit of " + std::to_string(limit));
  create();
  // Enrolled last: if create throws, the destructor does not run, and the context would be left
  // with a pointer to a dead page.
  context_->enroll(this);
}

TexturePage::~TexturePage() {
  if (context_) context_->withdraw(this);
  release();
}

void TexturePage::create() {
  handle_ = SDL_CreateTexture(context_->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              width_, height_);
  if (!handle_) throw Error(std::string("Texture: SDL could not make a texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_BLEND);
  // Marks every row as possibly dirty, so the call below clears the whole texture and leaves the
  // mark at 0.
  transparentFrom_ = height_;  // a new texture's pixels are undefined
  clearRowsFrom(0);
  generation_ = nextGeneration();
}

// Leaves a fully transparent page with a new handle and a new generation, so the owner has to
// upload again and handles fetched earlier must not be used.
void TexturePage::recreate() {
  release();
  create();
}

void TexturePage::release() {
  if (handle_) SDL_DestroyTexture(handle_);
  handle_ = nullptr;
}

void TexturePage::upload(const PagePixels& pixels) {
  // Runs before anything is written, so a bitmap that does not fit leaves the pixels and the
  // generation as they were.
  checkFits(pixels);
  if (!handle_) throw Error("Texture: its renderer is gone");
  const int rows = pixels.rows();
  if (rows > 0) {
    std::vector<std::uint32_t> straight = straightRows(pixels);
    SDL_Rect top{0, 0, width_, rows};
    // SDL takes the pitch in bytes: four per pixel, with the converted rows packed at the page's
    // width.
    SDL_UpdateTexture(handle_, &top, straight.data(), width_ * 4);
  }
  // With 60 rows written before, an upload of 40 clears rows 40 to 59; an upload of 80 clears
  // nothing and moves the mark down to 80.
  clearRowsFrom(rows);
  generation_ = nextGeneration();
}

void TexturePage::checkFits(const PagePixels& pixels) const {
  const ArgbImage& image = pixels.image();
  if (image.width != width_ || image.height != height_)
    throw Error("Texture: a bitmap of " + std::to_string(image.width) + " by " +
                std::to_string(image.height) + " pixels cannot fill a texture of " + std::to_string(width_) +
                " by " + std::to_string(height_));
  // The last row needs only its width, not a full stride: width 5, stride 8 and 3 rows need 8 * 2
  // + 5 = 21 pixels.
  if (pixels.rows() > 0 && (image.stride < image.width ||
                            image.pixels.size() < static_cast<std::size_t>(image.stride) *
                                                          static_cast<std::size_t>(pixels.rows() - 1) +
                                                      static_cast<std::size_t>(image.width)))
    throw Error("Texture: the bitmap holds fewer pixels than its size says");
}

std::vector<std::uint32_t> TexturePage::straightRows(const PagePixels& pixels) const {
  const ArgbImage& image = pixels.image();
  std::vector<std::uint32_t> straight(static_cast<std::size_t>(width_) * pixels.rows());
  for (int y = 0; y < pixels.rows(); ++y) {
    const std::uint32_t* from = image.pixels.data() + static_cast<std::size_t>(y) * image.stride;
    std::uint32_t* to = straight.data() + static_cast<std::size_t>(y) * width_;
    for (int x = 0; x < width_; ++x) to[x] = StraightAlpha::fromPremultiplied(from[x]);
  }
  return straight;
}

// Only the rows the last upload wrote need clearing: those below them are transparent already.
void TexturePage::clearRowsFrom(int top) {
  if (top < transparentFrom_) {
    const int rows = transparentFrom_ - top;
    std::vector<std::uint32_t> clear(static_cast<std::size_t>(width_) * rows, 0u);
    SDL_Rect area{0, top, width_, rows};
    SDL_UpdateTexture(handle_, &area, clear.data(), width_ * 4);
  }
  transparentFrom_ = top;
}

// Nothing is measured here: the caller must supply pixels for the page's full height, with a
// stride of at least its width.
void TexturePage::uploadStraight(const std::uint32_t* pixels, int stride) {
  if (!handle_) throw Error("Texture: its renderer is gone");
  SDL_UpdateTexture(handle_, nullptr, pixels, stride * 4);
  // Any row may now hold visible pixels, so the next shorter upload has to clear everything below
  // its own rows.
  transparentFrom_ = height_;
  generation_ = nextGeneration();
}

}  // namespace rt::gpu
