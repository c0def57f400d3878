/*
 * Holds a record in memory between an initial read and explicit flushes; changes to `data` reach
 * the disk only through flush().
 */
#include "runtime/storage/LocalStore.hpp"

#include <filesystem>

#include "runtime/lang/Error.hpp"

namespace rt {

LocalStore::LocalStore(RecordFolder& folder, std::string name) : folder_(folder), name_(std::move(name)) {
  if (auto stored = folder_.read(name_)) data = std::move(*stored);
}

void LocalStore::flush(std::uintmax_t minDiskSpace) {
  std::error_code error;
  auto space = std::filesystem::space(folder_.folder(), error);
  // If the free space cannot be determined, the check is skipped and the write itself decides.
  if (!error && space.available < minDiskSpace)
    throw Error("Cannot write " + folder_.pathOf(name_).string() + ": fewer than " +
                std::to_string(minDiskSpace) + " bytes free");
  folder_.write(name_, data);
}

void LocalStore::clear() {
  data.clear();
  folder_.remove(name_);
}

}  // namespace rt
