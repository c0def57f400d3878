/*
 * Builds a small bone-animated figure on the GPU stage for tests to step and measure.
 * registerBoneArt makes the atlas, the class lookup and the \"waver\" animation, which
 * KP_KovraClip::make then finds by name. BoneScene puts a root with a clip controller on the stage
 * and adds one clip; step advances the controller, and bodyY and armDegrees read the resulting
 * bone positions.
 */
#pragma once
// The waving figure of tests/fixtures/bones as GPU art, and its animation registered as "waver".
#include <memory>
#include <optional>
#include <string>

#include "kovra/platform/animation/KP_AnimationFactory.hpp"
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_ClipController.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "runtime/art/ArtLibrary.hpp"

namespace bonetest {

inline const rt::ClassInfo kBoneBody{"BoneBody", &rt::Object::staticClassInfo()};
inline const rt::ClassInfo kBoneArm{"BoneArm", &rt::Object::staticClassInfo()};
inline const rt::ClassInfo kBoneEye{"BoneEye", &rt::Object::staticClassInfo()};  // 2 frames

// Bone indexes of "waver": the eye on top, then the arm, the body at the bottom.
inline constexpr std::size_t kEye = 0, kArm = 1, kBody = 2;

inline void registerBoneArt() {
  // The registrations outlive a scene, so later scenes in the same process reuse them instead of
  // repeating them.
  static bool done = false;
  if (done) return;
  done = true;
  viewtest::registerFixtureArt();
  rt::BitmapData page(64, 16, 0xFF808080);
  KP_GpuAssets::createAtlas(
      "Bones_0", page,
      rt::XmlDocument::parse("<TextureAtlas>"
                             "<SubTexture name='BoneBody' x='0' y='0' width='16' height='16'/>"
                             "<SubTexture name='BoneArm' x='16' y='0' width='12' height='4'/>"
                             "<SubTexture name='BoneEye00' x='32' y='0' width='6' height='6'/>"
                             "<SubTexture name='BoneEye01' x='40' y='0' width='6' height='2'/>"
                             "</TextureAtlas>",
                             "bones atlas"));
  // The count matches the atlas entries BoneEye00 and BoneEye01, whose heights of 6 and 2 make the
  // two frames easy to tell apart.
  KP_GpuAssets::registerClip("BoneEye", 2);
  KP_BmdAssets::setDomain([](std::string_view name) -> std::optional<const rt::ClassInfo*> {
    for (const rt::ClassInfo* c : {&kBoneBody, &kBoneArm, &kBoneEye})
      if (c->qualifiedName() == name) return c;
    // Names other than the three bones still resolve to the shared fixture classes.
    return viewtest::fixtureClass(name);
  });
  rt::ArtLibrary library = rt::ArtLibrary::load(std::string(KOVRA_FIXTURES) + "/bones/library.xml");
  KP_AnimationFactory::parseFromMovieClip("waver", *library.make("Waver"));
}

// A root container on the GPU stage with a clip controller, and a "waver" clip in it.
struct BoneScene {
  BoneScene() : backEnd(true) {
    registerBoneArt();
    root = KP_ViewContainer::create();
    controller = std::make_unique<KP_ClipController>(*root);
    // The root is on the stage and has its controller before the clip is added, so the clip finds
    // that controller as it arrives.
    viewtest::Gpu::get().stage().addChild(root->gpuView());
    clip = addClip();
  }
  ~BoneScene() {
    // The members outlive this body, so the clips leave the stage while their controller and the
    // back end still exist.
    root->removeAll(true);
    root->dispose();
  }
  KP_KovraClip* addClip() {
    KP_KovraClip* made = KP_KovraClip::make("waver");
    root->addView(made);
    return made;
  }
  void step(int times = 1) {
    for (int i = 0; i < times; ++i) controller->update();
  }
  double bodyY() const { return clip->bones()[kBody]->y(); }
  double armDegrees() const { return clip->bones()[kArm]->rotation(); }

  viewtest::BackEnd backEnd;
  KP_ViewContainer* root;
  std::unique_ptr<KP_ClipController> controller;
  KP_KovraClip* clip;
};

}  // namespace bonetest
