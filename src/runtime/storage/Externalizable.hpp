#pragma once
#include <string_view>

namespace rt {

class ObjectInput;
class ObjectOutput;

// An object that writes and reads its own fields, in its own order, when the store keeps it.
// Its class is registered under an alias (ClassAliases) so that reading can make one.
class Externalizable {
 public:
  virtual ~Externalizable() = default;
  virtual std::string_view classAlias() const = 0;
  virtual void writeExternal(ObjectOutput& output) const = 0;
  // Throws rt::Error when the bytes do not make a valid object.
  virtual void readExternal(ObjectInput& input) = 0;
};

}  // namespace rt
