#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/StoreValue.hpp"

namespace rt {

// Writes values into a byte buffer: fixed-size numbers most significant byte first, texts as a
// length and their UTF-8 bytes, and any StoreValue through writeObject.
class ObjectOutput {
 public:
  void writeBoolean(bool value);
  void writeByte(std::uint8_t value);
  void writeUnsignedInt(std::uint32_t value);
  void writeDouble(double value);
  void writeUTF(std::string_view text);
  void writeObject(const StoreValue& value);

  const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }
  std::vector<std::uint8_t> takeBytes() noexcept { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Serialises one value into bytes and back.
std::vector<std::uint8_t> encodeValue(const StoreValue& value);
// Throws rt::Error (with `what` in the text) when the bytes do not hold exactly one value.
StoreValue decodeValue(const std::vector<std::uint8_t>& bytes, std::string_view what);

}  // namespace rt
