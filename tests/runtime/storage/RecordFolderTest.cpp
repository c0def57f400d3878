/*
 * Writes records into a folder on disk, makes writes fail or damages the files, and checks what
 * reads back. Tally stands for a class with a body of its own, which is found again through its
 * alias when a record is read. Every fixture test gets a folder named after itself, emptied first.
 * The alias is registered anew each time, because one of the tests takes it away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/lang/Error.hpp"
#include "runtime/storage/ClassAliases.hpp"
#include "runtime/storage/Externalizable.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/ObjectInput.hpp"
#include "runtime/storage/ObjectOutput.hpp"
#include "runtime/storage/RecordFolder.hpp"

namespace fs = std::filesystem;

namespace {

// A small externalizable class: a flag, a count and a nested value, in that order.
class Tally : public rt::Externalizable {
 public:
  bool flag = false;
  std::uint32_t count = 0;
  rt::StoreValue extra;
  // Must match the name registered in SetUp, or a stored Tally cannot be made again.
  std::string_view classAlias() const override { return "test.Tally"; }
  void writeExternal(rt::ObjectOutput& out) const override {
    out.writeBoolean(flag);
    out.writeUnsignedInt(count);
    out.writeObject(extra);
  }
  // Reads in the order writeExternal wrote. The calls name no fields, so a change of order on one
  // side only would mix up the values.
  void readExternal(rt::ObjectInput& in) override {
    flag = in.readBoolean();
    count = in.readUnsignedInt();
    extra = in.readObject();
  }
};

std::vector<char> bytesOf(const fs::path& file) {
  // Reads the raw bytes to the end. A file that cannot be opened gives an empty vector.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct RecordFolderTest : testing::Test {
  void SetUp() override {
    dir = fs::path(KOVRA_TEST_OUTPUT) / "storage" /
          testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    rt::ClassAliases::registerClassAlias("test.Tally", [] { return std::make_shared<Tally>(); });
  }
  rt::StoreValue::Record sample() const {
    // Each call makes a new Tally, so a stored record can equal sample() only if objects are
    // compared by content, not by pointer.
    auto tally = std::make_shared<Tally>();
    tally->flag = true;
    // Above the largest signed 32-bit value, so a signed conversion on the way would show.
    tally->count = 0xCAFEBABE;
    tally->extra = rt::StoreValue::List{1.5, "x", nullptr};
    return {{"none", nullptr},
            {"yes", true},
            {"no", false},
            {"pi", 3.25},
            {"negative zero", -0.0},
            {"text", "héllo"},
            {"list", rt::StoreValue::List{1, 2, rt::StoreValue::Record{{"a", 1}}}},
            {"empty", rt::StoreValue::Record{}},
            {"tally", rt::StoreValue(std::static_pointer_cast<rt::Externalizable>(tally))}};
  }
  fs::path dir;
};

TEST_F(RecordFolderTest, EveryKindOfValueReadsBackTheSame) {
  rt::RecordFolder folder(dir);
  folder.write("slot", sample());
  // A second folder object on the same directory has to take the record from disk.
  rt::RecordFolder again(dir);
  auto stored = again.read("slot");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, sample());
  auto& tally = dynamic_cast<Tally&>(*stored->at("tally").asObject());
  EXPECT_EQ(tally.count, 0xCAFEBABE);
  // -0.0 equals 0.0, so the comparison above would not notice a lost sign.
  EXPECT_TRUE(std::signbit(stored->at("negative zero").asNumber()));
  EXPECT_FALSE(fs::exists(folder.pathOf("slot").string() + ".tmp"));
}

TEST_F(RecordFolderTest, AFailedWriteLeavesThePreviousRecordWhole) {
  rt::RecordFolder folder(dir);
  folder.write("slot", {{"v", 1}});
  auto before = bytesOf(folder.pathOf("slot"));
  // Returning true from this hook makes the write fail; nullptr below takes the hook out again.
  folder.setWriteFailure([](std::string_view) { return true; });
  EXPECT_THROW(folder.write("slot", {{"v", 2}}), rt::Error);
  EXPECT_EQ(bytesOf(folder.pathOf("slot")), before);
  EXPECT_FALSE(fs::exists(folder.pathOf("slot").string() + ".tmp"));
  folder.setWriteFailure(nullptr);
  folder.write("slot", {{"v", 2}});
  EXPECT_EQ(folder.read("slot")->at("v"), rt::StoreValue(2));
}

TEST_F(RecordFolderTest, AnUnreadableRecordIsSetAsideUnderANewNameAndNeverLost) {
  rt::RecordFolder folder(dir);
  folder.write("slot", sample());
  // Kept as the starting point, so each kind of damage is applied to an intact copy and not on top
  // of the one before.
  const auto good = bytesOf(folder.pathOf("slot"));
  struct Damage {
    const char* name;
    std::vector<char> (*apply)(std::vector<char>);
  };
  const Damage damages[] = {
      {"truncated",
       [](std::vector<char> b) { return std::vector<char>(b.begin(), b.begin() + b.size() / 2); }},
      {"one byte flipped",
       [](std::vector<char> b) {
         // Flips a single bit in the middle, leaving the length as it was.
         b[b.size() / 2] ^= 0x10;
         return b;
       }},
      {"empty", [](std::vector<char>) { return std::vector<char>(); }},
      {"not ours",
       [](std::vector<char>) {
         return std::vector<char>{'{', '}', '\n'};
       }},
      {"extra bytes",
       [](std::vector<char> b) {
         b.push_back(0);
         return b;
       }},
  };
  int n = 0;
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    auto broken = damage.apply(good);
    // Puts a file back under the record's name, which the previous round left without one.
    writeBytes(folder.pathOf("slot"), broken);
    EXPECT_FALSE(folder.read("slot"));
    ++n;
    // The number rises with each damaged file, from .unreadable-1 on, so an earlier one is not
    // overwritten.
    fs::path aside = folder.pathOf("slot").string() + ".unreadable-" + std::to_string(n);
    EXPECT_EQ(folder.lastSetAside(), aside);
    EXPECT_EQ(bytesOf(aside), broken);
    EXPECT_FALSE(fs::exists(folder.pathOf("slot")));
  }
}

TEST_F(RecordFolderTest, AnObjectOfAnUnknownClassOrABadBodyDoesNotReadBack) {
  rt::RecordFolder folder(dir);
  folder.write("slot", sample());
  // A null factory withdraws the alias. The file itself is intact, yet the record does not read
  // back and is set aside.
  rt::ClassAliases::registerClassAlias("test.Tally", nullptr);
  EXPECT_FALSE(folder.read("slot"));
  EXPECT_FALSE(folder.lastSetAside().empty());

  // A body whose boolean holds 7 is refused by the reader, not taken as true.
  rt::ObjectOutput out;
  out.writeByte(7);
  rt::ObjectInput in(out.bytes().data(), out.bytes().size(), "probe");
  EXPECT_THROW(in.readBoolean(), rt::Error);
}

TEST_F(RecordFolderTest, ALocalStoreKeepsItsDataAcrossOpenings) {
  rt::RecordFolder folder(dir);
  {
    // The block ends this store's life before the next one opens the same name, so the value has
    // to come from the folder.
    rt::LocalStore store(folder, "config");
    EXPECT_TRUE(store.data.empty());
    store.data["lives"] = 4;
    store.flush(1024);
  }
  rt::LocalStore again(folder, "config");
  EXPECT_EQ(again.data.at("lives"), rt::StoreValue(4));
  again.clear();
  EXPECT_FALSE(fs::exists(folder.pathOf("config")));
  // The largest possible argument makes flush throw, where 1024 went through above.
  EXPECT_THROW(again.flush(std::uintmax_t(-1)), rt::Error);
}

}  // namespace
