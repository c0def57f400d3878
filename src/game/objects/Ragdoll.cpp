/*
 * Takes over the dying hero's bone views and hangs them on jointed bodies that then fall freely.
 * The same index names a part, its body and its view, so the views, the art's children and the
 * part constants must share one order. createView has to come before createPhysic, which pairs
 * bodies with the views already there. Joints are made in the art's rest pose, and only then are
 * the bodies moved to the hero's last pose. While it lives, update writes the head's position to
 * Hero::pos.
 */
#include "game/objects/Ragdoll.hpp"

#include <cmath>

#include "game/constants/FilterGroups.hpp"
#include "game/objects/Hero.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/AngleJoint.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/PivotJoint.hpp"
#include "runtime/physics/Shape.hpp"

namespace {

// One link between two parts, with the range in degrees that the second may turn against the
// first, given for the unflipped figure.
struct JointLimit {
  std::size_t first;
  std::size_t second;
  double lower;
  double upper;
};

// Ten links form a tree around BODY_UP. The lower limbs have ranges that leave out 0, such as 5 to
// 120, so they bend one way and never straighten fully.
constexpr JointLimit JOINTS[] = {
    {Ragdoll::HEAD, Ragdoll::BODY_UP, -20, 20},
    {Ragdoll::BODY_UP, Ragdoll::BODY_LOW, -20, 20},
    {Ragdoll::BODY_UP, Ragdoll::HAND_LEFT_UP, -170, 20},
    {Ragdoll::BODY_UP, Ragdoll::HAND_RIGHT_UP, -170, 20},
    {Ragdoll::HAND_LEFT_UP, Ragdoll::HAND_LEFT_LOW, -140, -5},
    {Ragdoll::HAND_RIGHT_UP, Ragdoll::HAND_RIGHT_LOW, -140, -5},
    {Ragdoll::BODY_LOW, Ragdoll::LEG_LEFT_UP, -60, 25},
    {Ragdoll::BODY_LOW, Ragdoll::LEG_RIGHT_UP, -60, 25},
    {Ragdoll::LEG_LEFT_UP, Ragdoll::LEG_LEFT_LOW, 5, 120},
    {Ragdoll::LEG_RIGHT_UP, Ragdoll::LEG_RIGHT_LOW, 5, 120},
};

// The parts named in the joint table add up to 0.2 + 2 * 0.15 + 8 * 0.1 = 1.3.
double massOf(std::size_t part) {
  if (part == Ragdoll::HEAD) return 0.2;
  if (part == Ragdoll::BODY_UP || part == Ragdoll::BODY_LOW) return 0.15;
  return 0.1;
}

constexpr double radians(double degrees) { return degrees * M_PI / 180; }

}  // namespace

Ragdoll::Ragdoll(Hero& dying)
    : KP_PhysicObject(staticClassInfo()),
      posX(rt::toInt32(dying.x())),
      posY(rt::toInt32(dying.y())),
      flip(dying.flipH()),
      hero(&dying) {
  enableUpdate = true;
}

// The hero clip's bone views move over, in the hero's world position and pose.
void Ragdoll::createView() {
  KP_KovraClip* clip = hero ? hero->clip : nullptr;
  if (!clip) return;
  // Taking index 0 each time keeps the order. The loop ends because addView takes the bone away
  // from the clip.
  while (clip->numChildren() > 0) {
    KP_View* bone = clip->getViewAt(0);
    // Mirrored around the hero's origin before the world offset is added: with posX = 100, a bone
    // at x = 5 lands at 95.
    if (flip) {
      bone->setX(-bone->x());
      bone->setScaleX(-1);
    }
    bone->setX(bone->x() + posX);
    bone->setY(bone->y() + posY);
    addView(bone);
  }
  clip->removeFromParent(true);
  // The hero must not use the clip again, as its bones now belong here.
  hero->clip = nullptr;
}

void Ragdoll::createPhysic(rt::physics::Body&) {
  const std::unique_ptr<rt::ArtClip> art = rt::ArtLibrary::main().make("RagdollBodies");
  auto material = rt::physics::Material::make(rt::physics::MaterialPreset::rubber);
  for (std::size_t i = 0; i < art->numArtChildren(); ++i) {
    rt::ArtClip& child = art->artChildAt(i);
    const double childX = -child.x();
    auto made = std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody,
                                                    rt::physics::Vec2{childX + posX, child.y() + posY});
    std::unique_ptr<rt::physics::Shape> shape;
    if (i == HEAD) {
      shape = rt::physics::Shape::circle(HEAD_RADIUS);
    } else {
      const rt::Rectangle box = child.getBounds(child);
      // The bounds are in the part's own coordinates, and the box is given by its centre: x = -4
      // with width 8 gives 0, y = 0 with height 20 gives 10.
      shape = rt::physics::Shape::box(box.width, box.height, {box.x + box.width / 2, box.y + box.height / 2});
    }
    // Starts from the shape's own filter so that the fields not set below keep their values.
    rt::physics::Filter filter = shape->filter();
    filter.collisionGroup = FilterGroups::RAGDOLL_GROUP;
    filter.collisionMask = FilterGroups::RAGDOLL_MASK;
    shape->setFilter(filter);
    made->addShape(std::move(shape));
    made->setMaterial(material);
    made->setMass(massOf(i));
    // A body without a matching view is still made, with no picture attached.
    KP_View* view = i < numChildren() ? getViewAt(static_cast<std::uint32_t>(i)) : nullptr;
    addBody(std::move(made), view);
  }
  // The anchors are taken from the present positions, so the joints have to exist before the
  // bodies take the hero's pose.
  addJoints();
  placeBodiesOnViews();
}

void Ragdoll::addJoints() {
  for (const JointLimit& joint : JOINTS) {
    rt::physics::Body* first = part(joint.first);
    rt::physics::Body* second = part(joint.second);
    if (!first || !second) continue;
    // The pivot is the second part's own origin, expressed in each body's local space.
    const rt::physics::Vec2 at = second->position();
    addJoint(std::make_unique<rt::physics::PivotJoint>(*first, *second, first->worldToLocal(at),
                                                       second->worldToLocal(at)));
    // Mirroring swaps and negates the limits: -170 to 20 becomes -20 to 170, so lower stays below
    // upper.
    const double lower = flip ? -joint.upper : joint.lower;
    const double upper = flip ? -joint.lower : joint.upper;
    addJoint(std::make_unique<rt::physics::AngleJoint>(*first, *second, radians(lower), radians(upper)));
  }
}

void Ragdoll::placeBodiesOnViews() {
  // Stops at the shorter of the two lists, so extra bodies keep their art position.
  for (std::size_t i = 0; i < bodies().size() && i < numChildren(); ++i) {
    const KP_View* view = getViewAt(static_cast<std::uint32_t>(i));
    rt::physics::Body& body = *bodies()[i];
    // A flipped bone is drawn with scaleX -1, so its rotation runs the other way; views use
    // degrees and bodies radians.
    body.setRotation(radians(flip ? -view->rotation() : view->rotation()));
    body.setPosition({view->x(), view->y()});
  }
}

rt::physics::Body* Ragdoll::part(std::size_t index) const {
  // Null for a part that has no body, which callers have to check, as after the bodies are
  // removed.
  return index < bodies().size() ? bodies()[index].get() : nullptr;
}

void Ragdoll::update() {
  // Whatever reads Hero::pos thus goes on following the body after the hero has ended.
  if (const rt::physics::Body* head = part(HEAD)) Hero::pos = {head->position().x, head->position().y};
}

void Ragdoll::destructor() {
  if (destroyed()) return;
  KP_PhysicObject::destructor();
  hero = nullptr;
}

void Ragdoll::addImpulse(const rt::physics::Body& contactBody) {
  // The other body's velocity is used directly as the impulse, so a faster hit throws the head
  // harder; its mass plays no part.
  if (rt::physics::Body* head = part(HEAD)) head->applyImpulse(contactBody.velocity(), head->position());
}

// An explosion right at the upper body pushes it straight up.
void Ragdoll::addExplodeImpulse(rt::physics::Vec2 position) {
  rt::physics::Body* upper = part(BODY_UP);
  if (!upper) return;
  const rt::physics::Vec2 away = upper->position() - position;
  const double length = away.length();
  // Only the direction counts: away = (3, 4) gives (0.6, 0.8), and the push has the same strength
  // at any distance.
  const rt::physics::Vec2 direction = length > 0 ? away * (1 / length) : rt::physics::Vec2{0, -1};
  upper->applyImpulse(direction * EXPLODE_IMPULSE, upper->position());
}
