#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/StoreValue.hpp"

namespace rt {

// Reads what ObjectOutput wrote. Every read checks the bytes: a read past the end, an unknown
// kind of value, an object of an unregistered alias or nesting deeper than a sane limit is an
// rt::Error naming what is wrong; nothing reads garbage silently.
class ObjectInput {
 public:
  ObjectInput(const std::uint8_t* data, std::size_t size, std::string what)
      : data_(data), size_(size), what_(std::move(what)) {}

  bool readBoolean();
  std::uint8_t readByte();
  std::uint32_t readUnsignedInt();
  double readDouble();
  std::string readUTF();
  StoreValue readObject();

  std::size_t remaining() const noexcept { return size_ - at_; }
  [[noreturn]] void fail(const std::string& problem) const;

 private:
  void need(std::size_t count);

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  int depth_ = 0;
  std::string what_;
};

}  // namespace rt
