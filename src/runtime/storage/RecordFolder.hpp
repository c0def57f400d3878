#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/StoreValue.hpp"

namespace rt {

// A folder of named records, one file each ("<name>.record"). Writes are atomic: the record
// goes to a temporary file, which is flushed and synced and then renamed over the old one, so a
// failure at any point leaves the old record whole. Every file carries a checksum: a file that
// does not read back as one record is set aside under a new name ("<name>.record.unreadable-1",
// "-2", ...), never overwritten or deleted, and reads as no record.
class RecordFolder {
 public:
  // The folder must be writable; it is made when missing.
  explicit RecordFolder(std::filesystem::path folder);

  // The program's folder: SDL's per-user preferences folder for the app, unless a test or a
  // command-line option set another one first.
  static RecordFolder& main();
  static void setMainFolder(std::filesystem::path folder);
  // SDL's per-user preferences folder for the app (made by SDL when missing).
  static std::filesystem::path userFolder();

  const std::filesystem::path& folder() const noexcept { return folder_; }
  std::filesystem::path pathOf(std::string_view name) const;

  // The stored record; nullopt when there is none or it was unreadable (and set aside).
  std::optional<StoreValue::Record> read(std::string_view name);
  // Throws rt::Error naming the file when the record could not be written; the old one stays.
  void write(std::string_view name, const StoreValue::Record& record);
  // Moves a stored record that the caller found unusable out of the way, as read() does with an
  // unreadable one; nothing when there is none.
  void setAside(std::string_view name, const std::string& problem);
  // Removes the record; harmless when there is none.
  void remove(std::string_view name);

  // Where the last unreadable record of this folder was moved; empty when none was.
  const std::filesystem::path& lastSetAside() const noexcept { return lastSetAside_; }

  // For tests: asked before each write with the record's name; true makes that write fail
  // after its temporary file was written, as a full disk would.
  void setWriteFailure(std::function<bool(std::string_view name)> fails) { writeFails_ = std::move(fails); }

 private:
  void setAsideFile(const std::filesystem::path& file, const std::string& problem);

  std::filesystem::path folder_;
  std::filesystem::path lastSetAside_;
  std::function<bool(std::string_view)> writeFails_;
};

}  // namespace rt
