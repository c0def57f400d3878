#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/gpu/Texture.hpp"

// Finds a registered texture by its exact name. Every tile and sprite view of a level asks by
// name, so a lookup hashes the name once and compares text only where the stored hash matches:
// open addressing over a power-of-two table kept at most half full.
class KP_TextureNameIndex {
 public:
  using TexturePtr = std::shared_ptr<rt::gpu::Texture>;

  // A name not yet in the index. The index keeps the view and the pointer, so both must
  // outlive it (the registry's map nodes never move).
  void add(std::string_view name, const TexturePtr* texture);
  // nullptr for a name that was never added.
  const TexturePtr* find(std::string_view name) const noexcept;

 private:
  struct Slot {
    std::size_t hash = 0;
    std::string_view name;
    const TexturePtr* texture = nullptr;  // nullptr: a free slot
  };

  // The slot a hash starts its probe at. The text hash leaves names that differ in their last
  // letters ("Lamp00", "Lamp01") close together; the multiply spreads them over the top bits.
  std::size_t home(std::size_t hash) const noexcept { return (hash * 0x9E3779B97F4A7C15ull) >> shift_; }
  void place(const Slot& slot) noexcept;
  void grow();

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  unsigned shift_ = 0;
};
