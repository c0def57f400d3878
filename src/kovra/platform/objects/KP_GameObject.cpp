/*
 * Carries a game object from construction to its end and keeps the records that point at it in
 * step. constructor() attaches a layer and builds the bounds, joints and view; destructor()
 * announces the end, returns the views and parts, and reports to the world store. The C++
 * destructor releases the same parts for an object that was never ended that way. In between, the
 * position, scale and flip setters change the view and then refresh the bounds from it, and
 * setVariable writes named values through the property tables.
 */
#include "kovra/platform/objects/KP_GameObject.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/data/KP_ObjectList.hpp"
#include "kovra/platform/data/KP_ObjectPointer.hpp"
#include "kovra/platform/data/KP_Pool.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/errors/KP_FirstFailure.hpp"
#include "kovra/platform/events/KP_Event.hpp"
#include "kovra/platform/objects/KP_IdRegistry.hpp"
#include "kovra/platform/objects/KP_JointsList.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

using Registry = KP_IdRegistry<KP_GameObject>;

// One registry serves all game objects; as a function-local static it is built on first use,
// whichever caller comes first.
Registry& registry() {
  static rt::NoDestroy<Registry> instance(Registry::Zero::NextFree);
  return *instance;
}

double wholePixels(double value) { return rt::toInt32(value); }

// The views an object built go back to their pools when it ends: a container's own dispose lets
// go of its children's nodes but not of the child views, so a level would make new ones every
// time it is built. Plain containers are emptied the same way, deepest first.
void disposeChildViews(KP_ViewContainer& container) {
  // A copy, because removing a child changes the container's own list during the loop.
  const std::vector<KP_View*> children = container.children();
  for (KP_View* child : children) {
    auto* box = dynamic_cast<KP_ViewContainer*>(child);
    // The exact class is compared, so a container of a derived class is not emptied here, only
    // removed from its parent.
    if (box && &box->classInfo() == &KP_ViewContainer::staticClassInfo()) disposeChildViews(*box);
    // A child that is no longer in this container by now is left alone.
    if (child->parent() == &container) child->removeFromParent(true);
  }
}

}  // namespace

KP_GameObject::KP_GameObject(const rt::ClassInfo& built) : KP_ViewContainer(built) {}

KP_GameObject::~KP_GameObject() {
  if (liveIn_) liveIn_->forgetLive(*this);
  // destructor() has already done this when destroyed_ is set. An object deleted without it still
  // leaves the registry, its lists and its relationships here, but sends no DESTROY_OBJECT event.
  if (!destroyed_) releaseParts();
}

KP_GameObject* KP_GameObject::adopt(std::unique_ptr<KP_GameObject> object) {
  return KP_WorldStore::adopt(std::move(object));
}

KP_GameObject* KP_GameObject::adopt(std::unique_ptr<rt::Object> object) {
  if (!object) throw KP_Error("KP_GameObject.adopt: the object is null");
  // By the class information rather than a dynamic_cast: every object of a level comes here.
  if (!object->classInfo().isA(staticClassInfo()))
    throw KP_Error("KP_GameObject.adopt: " + object->toString() + " is not a game object");
  // The class check above makes the static_cast valid, and the released pointer goes straight into
  // a new owner. When a check throws instead, the object is freed with the parameter.
  return KP_WorldStore::adopt(std::unique_ptr<KP_GameObject>(static_cast<KP_GameObject*>(object.release())));
}

// --- Id registry ---

bool KP_GameObject::existObjectID(std::uint32_t id) { return registry().contains(id); }

KP_GameObject* KP_GameObject::getObjectByID(std::uint32_t id) { return registry().find(id); }

void KP_GameObject::removeID(std::uint32_t id) { registry().remove(id); }

void KP_GameObject::clearIDs() { registry().clear(); }

std::uint32_t KP_GameObject::lastID() { return registry().lastID(); }

void KP_GameObject::setID(std::int32_t value) {
  // The id this object held before stays with it no longer. Objects never hold id 0 (it asks
  // for the next free one), so a new object has nothing to drop.
  if (id != 0) dropRegistryEntry();
  std::uint32_t key = 0;
  // The registry writes the id it granted into key; for a request of 0 that is the next free one,
  // so the object stores key and not value.
  registry().claim(value, this, key);
  id = static_cast<std::int32_t>(key);
}

void KP_GameObject::generateID() { setID(static_cast<std::int32_t>(registry().lastID())); }

void KP_GameObject::dropRegistryEntry() { registry().release(static_cast<std::uint32_t>(id), this); }

// --- Life cycle ---

void KP_GameObject::constructor(KP_Layer* value) {
  if (!value) throw KP_Error(toString() + ".constructor: the layer is null");
  // Its view node is gone and the world store frees it at the next release.
  if (destroyed_ || ending_) throw KP_Error(toString() + ".constructor: the object was destroyed");
  // Ahead of the constructed_ test, so calling again on a built object only changes its layer and
  // keeps its parts and view.
  layer = value;
  if (constructed_) return;
  bounds = KP_Bounds::create();
  jointsList = KP_Pool::create<KP_JointsList>();
  try {
    // Runs once bounds and jointsList exist, so the code that builds the view can use both.
    createView();
  } catch (...) {
    // Nothing half-built: the parts go back and a later call starts over.
    removeAll();
    // The member is emptied before the part is disposed, so the object no longer refers to a part
    // that has gone back.
    std::exchange(bounds, nullptr)->dispose();
    std::exchange(jointsList, nullptr)->dispose();
    throw;
  }
  constructed_ = true;
}

void KP_GameObject::destructor() {
  // ending_ stops a DESTROY_OBJECT listener that calls destructor() again from starting a second
  // teardown; destroyed_ makes later calls do nothing.
  if (destroyed_ || ending_) return;
  ending_ = true;
  // The object still ends; a listener's failure reaches the caller afterwards.
  KP_FirstFailure failure;
  if (liveIn_) liveIn_->forgetLive(*this);
  // Sent while the layer, id, bounds and views are still in place, so listeners can read them.
  failure.run([this] { dispatchEvent(KP_Event(KP_Event::DESTROY_OBJECT, KP_Event::Args{this})); });
  disposeChildViews(*this);
  dispose();
  releaseParts();
  isAdded = false;
  constructed_ = false;
  isActivePhysic = false;
  enableTweener = false;
  enableHotUpdate_ = false;
  layer = nullptr;
  // From here className() falls back to the short name in the class information.
  className_.reset();
  globalEvents = nullptr;
  destroyed_ = true;
  ending_ = false;
  // Told only after the flags show a finished object, since the store may free it from now on.
  KP_WorldStore::objectEnded(this);
  // The failure is a local, so rethrowing touches no member of the object.
  failure.rethrow();
}

// Everything the object is filed in lets go of it.
void KP_GameObject::releaseParts() {
  removePointers();
  dropRegistryEntry();
  if (objectList_) objectList_->removeItem(this);
  // For the joints, the tween pool and the bounds alike, the member is cleared before the part is
  // let go, so a call back into this object finds null. The null tests also let this run on an
  // object that was never built.
  if (jointsList) {
    KP_JointsList* joints = jointsList;
    jointsList = nullptr;
    joints->dispose();
  }
  leaveRelationships();
  if (tweenPool_) {
    KP_TweenPool* pool = tweenPool_;
    tweenPool_ = nullptr;
    pool->destroy();
  }
  if (bounds) {
    KP_Bounds* box = bounds;
    bounds = nullptr;
    box->dispose();
  }
}

// Each link is held on both sides: relationships_ lists the objects this one named, relatedBy_
// those that named it. Both are cleaned so that no other object keeps a pointer to this one.
// std::erase drops all equal entries, so a link added twice is gone after the first pass. Neither
// loop alters the list it walks, even when an object is related to itself.
void KP_GameObject::leaveRelationships() {
  for (KP_GameObject* holder : relatedBy_) std::erase(holder->relationships_, this);
  for (KP_GameObject* related : relationships_) std::erase(related->relatedBy_, this);
  relatedBy_.clear();
  relationships_.clear();
}

void KP_GameObject::addRelationship(KP_GameObject* object) {
  if (!object) throw KP_Error(toString() + ".addRelationship: the object is null");
  // Duplicates are kept, one entry on each side per call, so the two lists stay matched.
  relationships_.push_back(object);
  object->relatedBy_.push_back(this);
}

// --- Pointers ---

std::vector<KP_ObjectPointer*> KP_GameObject::pointers() const {
  std::vector<KP_ObjectPointer*> held;
  // The pointers form a linked list through the record, and this takes a snapshot of it, oldest
  // link first as the record holds them.
  for (KP_ObjectPointer* p = pointers_.first; p; p = p->nextInRecord()) held.push_back(p);
  return held;
}

// The loop relies on dispose() taking the pointer out of the record; otherwise last would not
// change and it would not end.
void KP_GameObject::removePointers() {
  while (pointers_.last) pointers_.last->dispose();
}

KP_ObjectPointer* KP_GameObject::getPointer() {
  KP_ObjectPointer* pointer = KP_ObjectPointer::create(this);
  // Filing the pointer in the record is what lets removePointers() reach it when the object ends.
  pointer->recordIn(pointers_);
  return pointer;
}

// --- Bounds ---

void KP_GameObject::refreshBounds(double atX, double atY) {
  // The last position is kept as whole numbers even when the bounds get a fractional one, and is
  // stored even without bounds.
  lastX = rt::toInt32(atX);
  lastY = rt::toInt32(atY);
  // bounds is null before constructor() and after the parts are released, so the setters can still
  // be called then.
  if (bounds) bounds->setFromRectangle(getBounds(this), atX, atY);
}

void KP_GameObject::refreshBoundsAtWholePixels() { refreshBounds(wholePixels(x()), wholePixels(y())); }

// Passes the exact position, unlike the setters below, which refresh at whole pixels.
void KP_GameObject::updateBounds() { refreshBounds(x(), y()); }

bool KP_GameObject::setPosition(double toX, double toY) {
  setX(wholePixels(toX));
  setY(wholePixels(toY));
  // Comes after both coordinates are set, because the refresh reads them back from the view.
  refreshBoundsAtWholePixels();
  return true;
}

void KP_GameObject::setObjectScale(double value) {
  setScaleX(value);
  setScaleY(value);
  refreshBoundsAtWholePixels();
}

void KP_GameObject::setFlipH(bool value) {
  flipH_ = value;
  // Taking the magnitude first makes repeated calls harmless: at scale -2, true gives -2 again and
  // false gives 2.
  const double magnitude = std::fabs(scaleX());
  setScaleX(value ? -magnitude : magnitude);
  refreshBoundsAtWholePixels();
}

void KP_GameObject::setFlipV(bool value) {
  flipV_ = value;
  // Mirroring is stored in the sign of the scale, so the size stays the same whichever way the
  // object faces.
  const double magnitude = std::fabs(scaleY());
  setScaleY(value ? -magnitude : magnitude);
  refreshBoundsAtWholePixels();
}

// --- Accessors ---

void KP_GameObject::setEnableHotUpdate(bool value) {
  enableHotUpdate_ = value;
  // Sent even when the value has not changed, and after it is stored, so listeners read the new
  // one. Without globalEvents, as after destructor(), nothing is sent.
  if (globalEvents) globalEvents->dispatchEvent(KP_Event(KP_Event::UPDATE_OBJECT, KP_Event::Args{this}));
}

KP_TweenPool& KP_GameObject::tweenPool() {
  // Made on first request, so objects that are not tweened through it carry no pool;
  // releaseParts() destroys it.
  if (!tweenPool_) tweenPool_ = KP_TweenPool::create();
  return *tweenPool_;
}

std::string KP_GameObject::className() const {
  return className_ ? *className_ : std::string(classInfo().shortName());
}

std::string KP_GameObject::name() const {
  if (!name_.empty()) return name_;
  std::string lower = className();
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// An empty value brings back the default, the class name in lower case.
void KP_GameObject::setName(std::string_view value) { name_.assign(value); }

std::uint32_t KP_GameObject::layerIndex() const {
  // destructor() clears the layer, so this also throws for an ended object.
  if (!layer) throw KP_Error(toString() + ".layerIndex: the object has no layer");
  return layer->index;
}

std::string KP_GameObject::toString() const { return "KP_GameObject [" + name() + "]"; }

rt::Rectangle KP_GameObject::getEditorRect(const KP_View* target) const {
  // In GPU mode, or without a bitmap view, the result is an empty rectangle and nothing is
  // measured.
  if (gpuMode || !bmdView()) return {};
  return getBounds(target);
}

// --- Properties and variables ---

const rt::PropertyTable& KP_GameObject::gameObjectProperties() {
  using rt::property;
  using rt::PropertyKind;
  using T = KP_GameObject;
  // Built once and shared by all objects. The flips, enableHotUpdate and selected go through their
  // setters, so writing flipH by name also refreshes the bounds; the others write the field
  // directly. Values arrive as double, and any nonzero one turns a Boolean on.
  static const rt::PropertyTable table(
      &KP_View::viewProperties(),
      {
          property<T>(
              "flipH", PropertyKind::Boolean, [](const T& o) { return o.flipH(); },
              [](T& o, double v) { o.setFlipH(v != 0); }),
          property<T>(
              "flipV", PropertyKind::Boolean, [](const T& o) { return o.flipV(); },
              [](T& o, double v) { o.setFlipV(v != 0); }),
          property<T>(
              "sortingPriority", PropertyKind::Integer, [](const T& o) { return o.sortingPriority; },
              [](T& o, double v) { o.sortingPriority = rt::toUint32(v); }),
          property<T>(
              "enableUpdate", PropertyKind::Boolean, [](const T& o) { return o.enableUpdate; },
              [](T& o, double v) { o.enableUpdate = v != 0; }),
          property<T>(
              "enableTweener", PropertyKind::Boolean, [](const T& o) { return o.enableTweener; },
              [](T& o, double v) { o.enableTweener = v != 0; }),
          property<T>(
              "staticBounds", PropertyKind::Boolean, [](const T& o) { return o.staticBounds; },
              [](T& o, double v) { o.staticBounds = v != 0; }),
          property<T>(
              "enableHotUpdate", PropertyKind::Boolean, [](const T& o) { return o.enableHotUpdate(); },
              [](T& o, double v) { o.setEnableHotUpdate(v != 0); }),
          property<T>(
              "selected", PropertyKind::Boolean, [](const T& o) { return o.selected(); },
              [](T& o, double v) { o.setSelected(v != 0); }),
          property<T>(
              "editorMode", PropertyKind::Boolean, [](const T& o) { return o.editorMode; },
              [](T& o, double v) { o.editorMode = v != 0; }),
      });
  return table;
}

const rt::PropertyTable* KP_GameObject::propertyTable() const noexcept { return &gameObjectProperties(); }

const KP_TextPropertyTable& KP_GameObject::gameObjectTextProperties() {
  using T = KP_GameObject;
  static const KP_TextPropertyTable table(nullptr, {
                                                       textProperty<T>(
                                                           "name", [](const T& o) { return o.name(); },
                                                           [](T& o, std::string_view v) { o.setName(v); }),
                                                   });
  return table;
}

const KP_TextPropertyTable* KP_GameObject::textPropertyTable() const noexcept {
  return &gameObjectTextProperties();
}

bool KP_GameObject::setVariable(std::string_view variable, const KP_VariableValue& value) {
  // Text properties come first, so a name found in both tables is written as text. For flipH the
  // text table has no entry, the numeric lookup gives a Boolean, and a true flag is written as 1,
  // which calls setFlipH(true).
  if (const KP_TextPropertyTable* texts = textPropertyTable()) {
    if (const KP_TextProperty* text = texts->find(variable)) {
      text->set(*this, KP_Variables::asText(value));
      return true;
    }
  }
  const std::optional<rt::PropertyRef> numeric = resolveProperty(variable);
  // False tells the caller that neither table knows the name; nothing has been written.
  if (!numeric) return false;
  if (numeric->kind() == rt::PropertyKind::Boolean) {
    writeProperty(*numeric, KP_Variables::asFlag(value) ? 1 : 0);
  } else {
    writeProperty(*numeric, KP_Variables::asNumber(value));
  }
  return true;
}

// This class offers no nested object to write to, whatever the name.
rt::Object* KP_GameObject::variableTarget(std::string_view) { return nullptr; }
