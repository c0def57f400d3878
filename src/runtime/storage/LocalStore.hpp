#pragma once
#include <cstdint>
#include <string>

#include "runtime/storage/RecordFolder.hpp"
#include "runtime/storage/StoreValue.hpp"

namespace rt {

// One named store of the program: a record of named values (`data`) kept in a RecordFolder.
// Opening reads what was stored (an unreadable record is set aside and the store starts
// empty); flush() writes the whole record atomically.
class LocalStore {
 public:
  LocalStore(RecordFolder& folder, std::string name);

  const std::string& name() const noexcept { return name_; }
  StoreValue::Record data;

  // Writes `data`. `minDiskSpace` is the size the caller expects to need; it is checked
  // against the free space of the folder's disk. Throws rt::Error when the write failed.
  void flush(std::uintmax_t minDiskSpace = 0);
  // Empties `data` and removes the stored record.
  void clear();

 private:
  RecordFolder& folder_;
  std::string name_;
};

}  // namespace rt
