/*
 * Stores each named record as one checksummed file in a folder. A write encodes the record, frames
 * it, syncs it to a temporary file and renames that over the old one, so a failure before the
 * rename leaves the old record intact. A read reverses the framing and checks each part; a file
 * that fails is renamed aside, and the caller sees no record. One shared folder is made on demand
 * by main().
 */
#include "runtime/storage/RecordFolder.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/storage/ObjectInput.hpp"
#include "runtime/storage/ObjectOutput.hpp"

namespace rt {
namespace fs = std::filesystem;
namespace {

// File layout: magic, payload size, payload (one record value), CRC-32 of the payload.
constexpr std::array<std::uint8_t, 8> kMagic = {'B', 'R', 'K', 'R', 'E', 'C', '0', '1'};
constexpr const char* kExtension = ".record";

// The common reflected CRC-32, one table lookup per byte. Each table entry is the result of eight
// single-bit steps: for 128, seven shifts leave 1, and the eighth gives 0xEDB88320. The table is
// built on the first call.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Adds 16 bytes around the payload: 8 of magic, 4 of size and 4 of checksum. An empty record
// encodes to 5 bytes, a tag and a count, so its file has 21.
std::vector<std::uint8_t> frame(const std::vector<std::uint8_t>& payload) {
  ObjectOutput out;
  for (std::uint8_t b : kMagic) out.writeByte(b);
  out.writeUnsignedInt(static_cast<std::uint32_t>(payload.size()));
  std::vector<std::uint8_t> bytes = out.takeBytes();
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  ObjectOutput tail;
  tail.writeUnsignedInt(crc32(payload.data(), payload.size()));
  bytes.insert(bytes.end(), tail.bytes().begin(), tail.bytes().end());
  return bytes;
}

StoreValue::Record unframe(const std::vector<std::uint8_t>& bytes, const std::string& what) {
  ObjectInput in(bytes.data(), bytes.size(), what);
  for (std::uint8_t b : kMagic)
    if (in.readByte() != b) in.fail("not a record file");
  std::uint32_t size = in.readUnsignedInt();
  // Adding 4ull makes the sum 64 bits wide. In 32 bits a corrupt size of 0xFFFFFFFF would wrap to
  // 3 and could match a short file. Once this passes, the pointers below stay inside `bytes`.
  if (size + 4ull != in.remaining()) in.fail("the file is cut short or too long");
  const std::uint8_t* payload = bytes.data() + kMagic.size() + 4;
  ObjectInput check(payload + size, 4, what);
  // The checksum is compared before decoding, so damaged payloads are rejected without being
  // interpreted.
  if (check.readUnsignedInt() != crc32(payload, size)) in.fail("the checksum does not match");
  StoreValue value = decodeValue(std::vector<std::uint8_t>(payload, payload + size), what);
  if (!value.isRecord()) in.fail("the stored value is not a record");
  return std::move(value.asRecord());
}

std::string systemError(int code) { return std::error_code(code, std::generic_category()).message(); }

// Writes all bytes into a new file and syncs it; throws naming the file.
void writeSynced(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw Error("Cannot write " + file.string() + ": " + systemError(errno));
  std::size_t done = 0;
  // write() may accept only part of the data, so the loop goes on from `done`; an interrupting
  // signal just means trying again.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved first because close() may overwrite it.
      int code = errno;
      ::close(fd);
      throw Error("Cannot write " + file.string() + ": " + systemError(code));
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must be on disk before the caller renames the file; otherwise a crash could leave the
  // final name on incomplete contents.
  if (::fsync(fd) != 0) {
    int code = errno;
    ::close(fd);
    throw Error("Cannot sync " + file.string() + ": " + systemError(code));
  }
  if (::close(fd) != 0) throw Error("Cannot close " + file.string() + ": " + systemError(errno));
}

// A rename is only durable once the folder itself is synced.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failure here is ignored: the new record is already in place, and only its durability across a
  // crash is less certain.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

struct MainFolder {
  std::unique_ptr<RecordFolder> folder;
};

MainFolder& mainFolder() {
  static NoDestroy<MainFolder> main;
  return *main;
}

}  // namespace

RecordFolder::RecordFolder(fs::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  // A folder that already exists is not an error.
  fs::create_directories(folder_, error);
  if (error) throw Error("Cannot make the folder " + folder_.string() + ": " + error.message());
}

RecordFolder& RecordFolder::main() {
  MainFolder& main = mainFolder();
  // The per-user folder is looked up only if setMainFolder() has not already supplied one.
  if (!main.folder) main.folder = std::make_unique<RecordFolder>(userFolder());
  return *main.folder;
}

void RecordFolder::setMainFolder(fs::path folder) {
  // Replacing the folder destroys the previous object, so call this before anything, such as a
  // LocalStore, holds a reference from main().
  mainFolder().folder = std::make_unique<RecordFolder>(std::move(folder));
}

fs::path RecordFolder::userFolder() {
  char* path = SDL_GetPrefPath("Brakmoor", "Brakmoor");
  if (!path) throw Error(std::string("No per-user folder for saved games: ") + SDL_GetError());
  fs::path folder(path);
  // SDL allocated the string, so SDL must free it, after the path has copied it.
  SDL_free(path);
  return folder;
}

fs::path RecordFolder::pathOf(std::string_view name) const {
  // The name is used as given: "slot1" becomes "slot1.record" inside the folder.
  return folder_ / (std::string(name) + kExtension);
}

std::optional<StoreValue::Record> RecordFolder::read(std::string_view name) {
  fs::path file = pathOf(name);
  std::error_code error;
  // A missing file is the normal first run: nothing is logged or set aside.
  if (!fs::exists(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    setAsideFile(file, "it cannot be read");
    return std::nullopt;
  }
  try {
    return unframe(bytes, file.string());
  } catch (const Error& e) {
    setAsideFile(file, e.what());
    return std::nullopt;
  }
}

void RecordFolder::write(std::string_view name, const StoreValue::Record& record) {
  fs::path file = pathOf(name);
  fs::path temporary = file;
  // The temporary file sits beside the target, which keeps the rename within one file system,
  // where it replaces the old file in one step.
  temporary += ".tmp";
  try {
    writeSynced(temporary, frame(encodeValue(record)));
    // The optional hook can fail a write at its last moment, after the temporary file exists but
    // before the old record is touched.
    if (writeFails_ && writeFails_(name)) throw Error("Cannot write " + file.string() + ": no space left");
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) throw Error("Cannot replace " + file.string() + ": " + error.message());
  } catch (...) {
    std::error_code ignored;
    // Cleanup uses its own error code, so a failed removal cannot hide the original exception.
    fs::remove(temporary, ignored);
    throw;
  }
  syncFolder(folder_);
}

void RecordFolder::remove(std::string_view name) {
  // Removal is best effort: neither a missing file nor a failed delete is reported.
  std::error_code ignored;
  fs::remove(pathOf(name), ignored);
}

void RecordFolder::setAside(std::string_view name, const std::string& problem) {
  std::error_code error;
  if (fs::exists(pathOf(name), error)) setAsideFile(pathOf(name), problem);
}

void RecordFolder::setAsideFile(const fs::path& file, const std::string& problem) {
  // Takes the first free number, so earlier set-aside files are kept: if
  // "slot1.record.unreadable-1" exists, the next is "slot1.record.unreadable-2".
  for (int n = 1;; ++n) {
    fs::path aside = file;
    aside += ".unreadable-" + std::to_string(n);
    std::error_code error;
    if (fs::exists(aside, error)) continue;
    fs::rename(file, aside, error);
    if (error) {
      DebugLog::write("Unreadable record " + file.string() + " (" + problem +
                      ") could not be set aside: " + error.message());
      // Throwing matters here: if the caller went on with an empty record, its next write would
      // replace the file that could not be moved.
      throw Error("Cannot set aside the unreadable record " + file.string() + ": " + error.message());
    }
    lastSetAside_ = aside;
    DebugLog::write("Unreadable record set aside as " + aside.string() + ": " + problem);
    return;
  }
}

}  // namespace rt
