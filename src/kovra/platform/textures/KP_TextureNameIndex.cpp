/*
 * Adding grows the table first when needed, then probes onwards for a free slot; a lookup walks
 * the same path and stops at the name or at a free slot, so the spare half also guarantees that
 * both loops end.
 */
#include "kovra/platform/textures/KP_TextureNameIndex.hpp"

#include <bit>
#include <climits>

#include "runtime/lang/TextHash.hpp"

namespace {

constexpr std::size_t kFirstSize = 64;
constexpr unsigned kHashBits = sizeof(std::size_t) * CHAR_BIT;

}  // namespace

void KP_TextureNameIndex::add(std::string_view name, const TexturePtr* texture) {
  // With 64 slots the 32nd name still fits (2 * 32 = 64); the 33rd doubles the table to 128.
  if (2 * (count_ + 1) > slots_.size()) grow();
  place(Slot{rt::TextHash{}(name), name, texture});
  ++count_;
}

const KP_TextureNameIndex::TexturePtr* KP_TextureNameIndex::find(std::string_view name) const noexcept {
  if (slots_.empty()) return nullptr;
  const std::size_t hash = rt::TextHash{}(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(hash);; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.texture) return nullptr;
    if (slot.hash == hash && slot.name == name) return slot.texture;
  }
}

void KP_TextureNameIndex::place(const Slot& slot) noexcept {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = home(slot.hash);
  while (slots_[i].texture) i = (i + 1) & mask;
  slots_[i] = slot;
}

void KP_TextureNameIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  const std::size_t size = old.empty() ? kFirstSize : 2 * old.size();
  slots_.assign(size, Slot{});
  // For 64 slots and a 64-bit hash the shift is 58, so home() yields 0 to 63. It must be set
  // before the old slots are placed again, as home() reads it.
  shift_ = kHashBits - static_cast<unsigned>(std::countr_zero(size));
  for (const Slot& slot : old)
    if (slot.texture) place(slot);
}
