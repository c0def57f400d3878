/*
 * Exercises the runtime's object base: class names and ancestry, properties found by name, and the
 * free list of pooled objects. Cat extends Animal, and its property table points to Animal's, so a
 * lookup that fails in one table goes on in the parent's. A property is resolved once by name and
 * the result then reads or writes values as doubles. The free list tests check that it hands back
 * just the objects it made, each once per return.
 */
#include <gtest/gtest.h>

#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/Object.hpp"

namespace {

class Animal : public rt::Object {
  KOVRA_CLASS("zoo.base::Animal", rt::Object)
 public:
  double weight = 0;
  bool awake = false;
  const rt::PropertyTable* propertyTable() const noexcept override { return &table(); }
  // Static, so that Cat can link to this table without having an Animal at hand.
  static const rt::PropertyTable& table() {
    // The null parent ends the chain. Values arrive as doubles whatever the kind, so the setters
    // convert: awake becomes true for anything but 0.
    static const rt::PropertyTable t{
        nullptr,
        {rt::property<Animal>(
             "weight", rt::PropertyKind::Number, [](const Animal& a) { return a.weight; },
             [](Animal& a, double v) { a.weight = v; }),
         rt::property<Animal>(
             "awake", rt::PropertyKind::Boolean, [](const Animal& a) { return a.awake; },
             [](Animal& a, double v) { a.awake = v != 0; })}};
    return t;
  }
};

class Cat : public Animal {
  KOVRA_CLASS("zoo::Cat", Animal)
 public:
  int lives = 9;
  const rt::PropertyTable* propertyTable() const noexcept override {
    // Lists just what Cat adds; weight and awake come through the parent pointer. The setter's
    // cast to int drops any fraction.
    static const rt::PropertyTable t{
        &Animal::table(),
        {rt::property<Cat>(
            "lives", rt::PropertyKind::Integer, [](const Cat& c) { return c.lives; },
            [](Cat& c, double v) { c.lives = static_cast<int>(v); })}};
    return &t;
  }
};

class TopLevel : public rt::Object {
  KOVRA_CLASS("TopLevel", rt::Object)
};

TEST(ClassInfo, NamesAndSuperclass) {
  Cat cat;
  // Going through the base reference shows that the names come from the object's real class, not
  // from the static type.
  const rt::Object& asObject = cat;
  EXPECT_EQ(asObject.className(), "Cat");
  EXPECT_EQ(asObject.qualifiedClassName(), "zoo::Cat");
  EXPECT_EQ(Cat::staticClassInfo().superclass()->shortName(), "Animal");
  EXPECT_EQ(TopLevel::staticClassInfo().shortName(), "TopLevel");
  EXPECT_TRUE(cat.classInfo().isA(Animal::staticClassInfo()));
  EXPECT_FALSE(Animal::staticClassInfo().isA(Cat::staticClassInfo()));
  EXPECT_EQ(cat.toString(), "[object Cat]");
}

TEST(Properties, ResolvedThroughTheChainAndWritten) {
  Cat cat;
  auto weight = cat.resolveProperty("weight");
  auto lives = cat.resolveProperty("lives");
  ASSERT_TRUE(weight && lives);
  EXPECT_FALSE(cat.resolveProperty("colour"));
  cat.writeProperty(*weight, 4.5);
  cat.writeProperty(*lives, 3);
  EXPECT_EQ(cat.weight, 4.5);
  EXPECT_EQ(cat.readProperty(*lives), 3);
  EXPECT_EQ(cat.resolveProperty("awake")->kind(), rt::PropertyKind::Boolean);
  Animal plain;
  // The chain runs upwards only: an Animal does not see what Cat declares.
  EXPECT_FALSE(plain.resolveProperty("lives"));
}

TEST(Properties, OpenRecordHasEveryName) {
  rt::DynamicRecord record;
  auto a = record.resolveProperty("anything");
  ASSERT_TRUE(a);
  EXPECT_EQ(record.readProperty(*a), 0);
  record.writeProperty(*a, 7);
  EXPECT_EQ(record.get("anything"), 7);
  // Adding another name must not disturb a property resolved earlier, which still reads 7 below.
  record.set("other", 2);
  EXPECT_EQ(record.readProperty(*a), 7);
  EXPECT_TRUE(record.has("other"));
}

struct Token : rt::Pooled {
  int value = 0;
};

TEST(FreeList, StackOrderAndIdempotentReturn) {
  rt::FreeList<Token> list;
  Token* a = list.take();
  Token* b = list.take();
  list.push(a);
  list.push(b);
  list.push(b);  // a second return must not hand b out twice
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.pop(), b);
  EXPECT_EQ(list.pop(), a);
  // An empty list pops null, whereas take makes a new object, as the first two calls did.
  EXPECT_EQ(list.pop(), nullptr);
  Token outsider;
  list.push(&outsider);  // not made by the list: ignored
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.madeCount(), 2u);
}

}  // namespace

namespace {
TEST(FreeList, ACopyOfAPooledObjectIsNotTheListsOwn) {
  rt::FreeList<Token> list;
  Token* made = list.take();
  // The copy also copies the Pooled base, so whatever marks an object as the list's own must not
  // come along with it.
  Token copy = *made;
  list.push(&copy);  // the copy lives on the stack: never handed out
  EXPECT_TRUE(list.empty());
  list.push(made);
  EXPECT_EQ(list.pop(), made);
}
}  // namespace
