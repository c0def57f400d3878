#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "runtime/lang/Object.hpp"

// Free lists of instances of any class, one per exact class, keyed by the qualified class
// name: an instance of a subclass goes to the subclass's list and is never handed out for its
// base. KP_Pool owns every instance it made and never frees one while the program runs.
// Pooled classes derive from rt::Object and declare KOVRA_CLASS themselves.
class KP_Pool {
 public:
  KP_Pool() = delete;

  // Pops the instance of T returned last, as its last owner left it, or makes a new one with
  // no arguments.
  template <class T>
  static T* create() {
    static_assert(std::is_base_of_v<rt::Object, T>, "KP_Pool holds rt::Object instances");
    // The list is found by name once per class, not on every call.
    static FreeList& list = freeListOf(T::staticClassInfo());
    if (rt::Object* reused = pop(list, typeid(T))) return static_cast<T*>(reused);
    auto made = std::make_unique<T>();
    T* instance = made.get();
    adopt(list, std::move(made));
    return instance;
  }

  // Pushes the object onto the list of its own class. An object already returned is not pushed
  // again; one KP_Pool did not make is ignored (it has another owner).
  static void dispose(rt::Object* object);

 private:
  struct Record;
  struct FreeList;
  struct Registry;
  static Registry& registry();
  static FreeList& freeListOf(const rt::ClassInfo& cls);
  // The top instance of `list`, or nullptr when it is empty. Throws when that instance is not
  // exactly of `type`.
  static rt::Object* pop(FreeList& list, const std::type_info& type);
  static void adopt(FreeList& list, std::unique_ptr<rt::Object> instance);
};
