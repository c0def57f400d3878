/*
 * Encodes a StoreValue as a tag byte followed by its content, with lists and records recursing
 * into their items. Layout and tags must stay in step with ObjectInput, which reads them in the
 * same order. encodeValue() and decodeValue() wrap the two for a single whole value.
 */
#include "runtime/storage/ObjectOutput.hpp"

#include <bit>
#include <cstring>

#include "runtime/storage/Externalizable.hpp"
#include "runtime/storage/ObjectInput.hpp"
#include "runtime/storage/ValueTag.hpp"

namespace rt {

void ObjectOutput::writeBoolean(bool value) { bytes_.push_back(value ? 1 : 0); }

void ObjectOutput::writeByte(std::uint8_t value) { bytes_.push_back(value); }

void ObjectOutput::writeUnsignedInt(std::uint32_t value) {
  // Shifts of 24, 16, 8 and 0 emit the high byte first: 258 becomes 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ObjectOutput::writeDouble(double value) {
  // The bit pattern is copied, not converted, so negative zero and infinities come back unchanged.
  auto bits = std::bit_cast<std::uint64_t>(value);
  writeUnsignedInt(static_cast<std::uint32_t>(bits >> 32));
  writeUnsignedInt(static_cast<std::uint32_t>(bits));
}

void ObjectOutput::writeUTF(std::string_view text) {
  // The length counts bytes, not characters, and no terminator is written: "hi" takes 4 + 2 = 6
  // bytes.
  writeUnsignedInt(static_cast<std::uint32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ObjectOutput::writeObject(const StoreValue& value) {
  if (value.isNull()) {
    writeByte(ValueTag::Null);
  } else if (value.isBool()) {
    writeByte(value.asBool() ? ValueTag::True : ValueTag::False);
  } else if (value.isNumber()) {
    writeByte(ValueTag::Number);
    writeDouble(value.asNumber());
  } else if (value.isText()) {
    writeByte(ValueTag::Text);
    writeUTF(value.asText());
  } else if (value.isList()) {
    writeByte(ValueTag::List);
    writeUnsignedInt(static_cast<std::uint32_t>(value.asList().size()));
    for (const StoreValue& item : value.asList()) writeObject(item);
  } else if (value.isRecord()) {
    writeByte(ValueTag::Record);
    // The count is of entries; each is a key without a tag, then a tagged value.
    writeUnsignedInt(static_cast<std::uint32_t>(value.asRecord().size()));
    for (const auto& [key, item] : value.asRecord()) {
      writeUTF(key);
      writeObject(item);
    }
  } else if (const auto& object = value.asObject(); !object) {
    // An empty object pointer is stored as a plain null and reads back as one.
    writeByte(ValueTag::Null);
  } else {
    // The body is written apart so that its length comes first: a reader can check it whole.
    ObjectOutput body;
    object->writeExternal(body);
    writeByte(ValueTag::Object);
    writeUTF(object->classAlias());
    writeUnsignedInt(static_cast<std::uint32_t>(body.bytes_.size()));
    // The body is appended raw, since its length was just written; the reader compares that length
    // with what the object consumes.
    bytes_.insert(bytes_.end(), body.bytes_.begin(), body.bytes_.end());
  }
}

std::vector<std::uint8_t> encodeValue(const StoreValue& value) {
  ObjectOutput output;
  output.writeObject(value);
  return output.takeBytes();
}

StoreValue decodeValue(const std::vector<std::uint8_t>& bytes, std::string_view what) {
  ObjectInput input(bytes.data(), bytes.size(), std::string(what));
  StoreValue value = input.readObject();
  // Bytes left after one value mean damaged or foreign data, so they are an error and not ignored.
  if (input.remaining() != 0) input.fail(std::to_string(input.remaining()) + " bytes after the value");
  return value;
}

}  // namespace rt
