/*
 * Decodes values from a byte range it does not own, so the bytes must outlive the reader. The
 * primitive reads check the remaining length, then move at_ forward; readObject() builds on them,
 * choosing by a tag byte and calling itself for nested values. Each failure goes through fail(),
 * which throws.
 */
#include "runtime/storage/ObjectInput.hpp"

#include <bit>

#include "runtime/lang/Error.hpp"
#include "runtime/storage/ClassAliases.hpp"
#include "runtime/storage/ValueTag.hpp"

namespace rt {
namespace {

constexpr int kMaxDepth = 64;

}  // namespace

void ObjectInput::fail(const std::string& problem) const {
  // The position is that of the next unread byte: a bad boolean at byte 0 is reported at byte 1.
  throw Error(what_ + ": " + problem + " at byte " + std::to_string(at_));
}

void ObjectInput::need(std::size_t count) {
  // Comparing with what remains, instead of adding to at_, cannot overflow for huge counts.
  if (count > remaining()) fail("the data ends early");
}

std::uint8_t ObjectInput::readByte() {
  need(1);
  return data_[at_++];
}

bool ObjectInput::readBoolean() {
  std::uint8_t byte = readByte();
  if (byte > 1) fail("a boolean of value " + std::to_string(byte));
  return byte == 1;
}

std::uint32_t ObjectInput::readUnsignedInt() {
  need(4);
  std::uint32_t value = 0;
  // Most significant byte first: 0, 0, 1, 2 gives 1 * 256 + 2 = 258.
  for (int i = 0; i < 4; ++i) value = (value << 8) | data_[at_++];
  return value;
}

double ObjectInput::readDouble() {
  // Two statements fix the order of the halves; within one expression C++ would not guarantee it.
  std::uint64_t high = readUnsignedInt();
  std::uint64_t low = readUnsignedInt();
  return std::bit_cast<double>((high << 32) | low);
}

std::string ObjectInput::readUTF() {
  std::uint32_t size = readUnsignedInt();
  need(size);
  std::string text(reinterpret_cast<const char*>(data_ + at_), size);
  at_ += size;
  return text;
}

StoreValue ObjectInput::readObject() {
  // 64 levels pass and the 65th fails, which bounds the recursion before it can exhaust the stack.
  if (++depth_ > kMaxDepth) fail("values nested too deep");
  struct Leave {
    int& depth;
    // Runs on every return and on exceptions, so siblings do not add to each other's depth.
    ~Leave() { --depth; }
  } leave{depth_};
  switch (std::uint8_t tag = readByte()) {
    case ValueTag::Null:
      return {};
    case ValueTag::False:
      return false;
    case ValueTag::True:
      return true;
    case ValueTag::Number:
      return readDouble();
    case ValueTag::Text:
      return readUTF();
    case ValueTag::List: {
      std::uint32_t count = readUnsignedInt();
      // Each item takes at least one byte: a count beyond the data is a corrupt length.
      need(count);
      StoreValue::List list;
      list.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i) list.push_back(readObject());
      return list;
    }
    case ValueTag::Record: {
      std::uint32_t count = readUnsignedInt();
      need(count);
      StoreValue::Record record;
      for (std::uint32_t i = 0; i < count; ++i) {
        std::string key = readUTF();
        // A repeated key keeps its last value.
        record[key] = readObject();
      }
      return record;
    }
    case ValueTag::Object: {
      std::string alias = readUTF();
      std::uint32_t size = readUnsignedInt();
      need(size);
      auto object = ClassAliases::make(alias);
      if (!object) fail("an object of the unregistered class \"" + alias + "\"");
      // The object gets a reader limited to its own bytes, so it cannot run into the value that
      // follows. Positions in its errors count from the start of the body.
      ObjectInput body(data_ + at_, size, what_ + " (" + alias + ")");
      object->readExternal(body);
      // An object must use up its body exactly; only then does the outer reader step over it.
      if (body.remaining() != 0) body.fail(std::to_string(body.remaining()) + " bytes after the object");
      at_ += size;
      return StoreValue(std::move(object));
    }
    default:
      fail("a value of unknown kind " + std::to_string(tag));
  }
}

}  // namespace rt
