#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/data/KP_PointerRecord.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/objects/KP_ObjectMemory.hpp"
#include "kovra/platform/objects/KP_TextProperty.hpp"
#include "kovra/platform/objects/KP_Variables.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"

class KP_Bounds;
class KP_Core;
class KP_JointsList;
class KP_Layer;
class KP_ObjectList;
class KP_ObjectPointer;
class KP_TweenPool;

// The base of every level object: hero, enemies, items, blocks, decoration. An object is its
// own view, in world pixels inside its layer; around the view it keeps what the streaming needs:
// a registry id, a cached box (`bounds`), the pointer nodes that file it in grid cells or in its
// layer, the update flags the objects camera reads, its place in at most one update list, its
// joint ends and a tween pool made on first use.
//
// Life cycle: the C++ constructor, then constructor(layer), which builds the parts and the
// views; destructor() ends it. Objects are owned by the world store (adopt or make): a destroyed
// object stays in memory, inert, until the next KP_WorldStore::releaseParked(), so an object may
// be destroyed from its own update, from a physics listener or from a tween callback.
class KP_GameObject : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.objects::KP_GameObject", KP_ViewContainer)
 public:
  explicit KP_GameObject(const rt::ClassInfo& built = staticClassInfo());
  KP_GameObject(const KP_GameObject&) = delete;
  KP_GameObject& operator=(const KP_GameObject&) = delete;
  // An object freed without destructor() (one never adopted) still leaves every list, the
  // registry and its joints; only destructor() sends "kp_destroyObject".
  ~KP_GameObject() override;

  // A freed object's memory serves the next object of the same size; an over-aligned class
  // goes to the heap.
  static void* operator new(std::size_t size) { return KP_ObjectMemory::take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { KP_ObjectMemory::give(block, size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    ::operator delete(block, size, alignment);
  }

  // Ownership: the world store keeps the object until it is destroyed and released.
  static KP_GameObject* adopt(std::unique_ptr<KP_GameObject> object);
  // For the class registry's factories; a KP_Error when the instance is no game object.
  static KP_GameObject* adopt(std::unique_ptr<rt::Object> object);
  template <class T, class... Args>
  static T* make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* made = object.get();
    adopt(std::unique_ptr<KP_GameObject>(std::move(object)));
    return made;
  }

  // The id registry of the loaded level.
  static bool existObjectID(std::uint32_t id);
  static KP_GameObject* getObjectByID(std::uint32_t id);
  static void removeID(std::uint32_t id);
  // Empties the registry; ids start again at 1.
  static void clearIDs();
  static std::uint32_t lastID();

  // --- Public state ---
  std::int32_t id = 0;
  std::string type = "simple_object";
  // While shown: the dynamic list (update() every frame) instead of the static list.
  bool enableUpdate = false;
  // The objects camera's removal test does not refresh the bounds.
  bool staticBounds = false;
  KP_Layer* layer = nullptr;
  KP_Bounds* bounds = nullptr;  // world pixels; a cache refreshed only by the bounds operations
  KP_JointsList* jointsList = nullptr;
  std::uint32_t sortingPriority = 0;  // lower is drawn below
  bool editorMode = false;
  // While shown, the objects camera attaches the tween pool to the game tweener.
  bool enableTweener = false;
  rt::EventDispatcher* globalEvents = nullptr;  // the level's shared dispatcher, set by the core
  rt::Point editorPivot{0, 0};

  // --- Framework-internal state: the cameras, lists, loader and core use these ---
  bool isAdded = false;         // on stage in its layer
  bool isActivePhysic = false;  // its bodies are in the physics space
  std::int32_t lastX = 0;       // position at the last bounds refresh
  std::int32_t lastY = 0;
  std::string preferredDragMode;

  bool destroyed() const noexcept { return destroyed_; }
  bool constructed() const noexcept { return constructed_; }
  KP_ObjectList* objectList() const noexcept { return objectList_; }
  KP_GameObject* next() const noexcept { return next_; }
  KP_GameObject* prev() const noexcept { return prev_; }
  // Short class name, or the art name of a sprite object.
  std::string className() const;
  // The pointer nodes it holds, oldest first.
  std::vector<KP_ObjectPointer*> pointers() const;
  bool hasTweenPool() const noexcept { return tweenPool_ != nullptr; }
  // Objects joined to this one, in the order added (one may appear twice). An object that
  // ends leaves the lists of the objects that list it.
  const std::vector<KP_GameObject*>& relationships() const noexcept { return relationships_; }

  // --- Hooks and overridable operations ---
  virtual void onCreatePreview() {}
  virtual void onObjectCreated() {}
  // The art class the level editor shows, or null.
  virtual const rt::ClassInfo* getEditorPreview() const { return nullptr; }
  virtual void destructor();
  virtual void update() {}
  virtual void onAddedToStage() {}
  virtual void onRemovedFromStage() {}
  // The position in whole pixels (cut toward zero), then a bounds refresh. Returns true.
  bool setPosition(double x, double y) override;
  virtual void setObjectScale(double scale);
  virtual void addRelationship(KP_GameObject* object);
  // "KP_GameObject [<name>]"
  std::string toString() const override;
  // 0 takes the next free id. The registry maps the id to this object, replacing its holder.
  virtual void setID(std::int32_t id);
  virtual void generateID();
  // The display-list node's box in the target's space; an empty rectangle on the GPU back end.
  virtual rt::Rectangle getEditorRect(const KP_View* target) const;

  // --- Accessors ---
  bool enableHotUpdate() const noexcept { return enableHotUpdate_; }
  // Stores the switch and, once the core gave the object its dispatcher, sends
  // "kp_updateObject" on it, on every assignment.
  virtual void setEnableHotUpdate(bool value);
  bool onTheStage() const noexcept { return isAdded; }
  // Made on first use, from the tween-pool free list.
  KP_TweenPool& tweenPool();
  // The explicit name, else the class name in lower case.
  virtual std::string name() const;
  virtual void setName(std::string_view value);
  bool flipH() const noexcept { return flipH_; }
  // Mirrors by the sign of the x scale (its size stays), then refreshes the bounds.
  virtual void setFlipH(bool value);
  bool flipV() const noexcept { return flipV_; }
  virtual void setFlipV(bool value);
  // The view's position, by value.
  rt::Point position() const { return rt::Point{x(), y()}; }
  // The index of the object's layer; a KP_Error without a layer.
  std::uint32_t layerIndex() const;
  bool selected() const noexcept { return selected_; }
  virtual void setSelected(bool value) { selected_ = value; }
  bool enablePhysics() const noexcept { return enablePhysics_; }

  // --- The second construction step and the streaming operations (final) ---
  // Sets the layer; on the first call also builds the bounds, the joint list and the views.
  void constructor(KP_Layer* layer);
  // Gives back every pointer node (each leaves its list) and empties the record.
  void removePointers();
  // A pointer node recorded by this object and in no list yet; the caller files it.
  KP_ObjectPointer* getPointer();
  // Bounds and lastX/lastY from the view's content box at the exact position.
  void updateBounds();

  // --- Properties and level variables ---
  // flipH, flipV, sortingPriority, enableUpdate, enableTweener, staticBounds, enableHotUpdate,
  // selected, editorMode, on top of the view's.
  const rt::PropertyTable* propertyTable() const noexcept override;
  static const rt::PropertyTable& gameObjectProperties();
  // name.
  virtual const KP_TextPropertyTable* textPropertyTable() const noexcept;
  static const KP_TextPropertyTable& gameObjectTextProperties();
  // Sets a level variable by name: a text property takes text, a numeric or Boolean property a
  // number or a flag; values convert across kinds as assignments of the original runtime did.
  // False when the object has no such variable.
  virtual bool setVariable(std::string_view name, const KP_VariableValue& value);
  // The sub-object a dotted variable name walks into, or null.
  virtual rt::Object* variableTarget(std::string_view name);

 protected:
  // Builds the child views; called once, by constructor(layer).
  virtual void createView() {}
  // For subclasses that name themselves (sprite objects: the art name), before construction.
  void setClassName(std::string_view value) { className_ = std::string(value); }

  bool flipH_ = false;
  bool flipV_ = false;
  bool enablePhysics_ = false;

 private:
  friend class KP_ObjectList;
  friend class KP_WorldStore;
  friend class KP_Core;

  void refreshBounds(double atX, double atY);
  void refreshBoundsAtWholePixels();
  void releaseParts();
  void dropRegistryEntry();
  void leaveRelationships();

  std::string name_;
  bool selected_ = false;
  KP_PointerRecord pointers_;
  KP_TweenPool* tweenPool_ = nullptr;
  bool enableHotUpdate_ = false;
  bool constructed_ = false;
  bool destroyed_ = false;
  bool ending_ = false;
  // Its place in the world store's list of held objects.
  static constexpr std::size_t kNotStored = static_cast<std::size_t>(-1);
  std::size_t storeSlot_ = kNotStored;
  // The core that made it live, and its place in that core's list of live objects.
  KP_Core* liveIn_ = nullptr;
  std::size_t liveSlot_ = 0;
  KP_ObjectList* objectList_ = nullptr;
  KP_GameObject* next_ = nullptr;
  KP_GameObject* prev_ = nullptr;
  std::optional<std::string> className_;
  std::vector<KP_GameObject*> relationships_;
  // Objects whose relationships list this one.
  std::vector<KP_GameObject*> relatedBy_;
};
