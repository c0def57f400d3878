/*
 * Covers turning bone animations into per-frame poses from two sources, an art clip with frame
 * labels and an XML text with keyframes, and registering them by name. Both parse calls return
 * shared data that getAnimation then finds under the same name, until a later parse replaces it.
 * The tests compare the two sources pose by pose, check how labels and keyframes become states and
 * frames, and require a refused input to leave the registry alone. The registry is shared between
 * tests, so they use names of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kovra/platform/animation/KP_AnimationFactory.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/art/ArtLibrary.hpp"

namespace {

const std::string kBones = std::string(KOVRA_FIXTURES) + "/bones/";
constexpr double kPi = 3.141592653589793;

// Loaded on the first call and then shared by the tests, which take their clips from this one
// library.
const rt::ArtLibrary& library() {
  static const rt::ArtLibrary lib = rt::ArtLibrary::load(kBones + "library.xml");
  return lib;
}

// Makes a new clip for the call and also registers the result under the name, replacing what was
// there.
std::shared_ptr<const KP_AnimationData> fromArt(const std::string& name, const std::string& clipClass) {
  auto clip = library().make(clipClass);
  return KP_AnimationFactory::parseFromMovieClip(name, *clip);
}

std::shared_ptr<const KP_AnimationData> fromXml(const std::string& name, const std::string& text,
                                                double scale = 1) {
  // The file name given here is the one that opens the expected error messages.
  return KP_AnimationFactory::parseFromXML(name, rt::XmlDocument::parse(text, "anim.xml"), scale);
}

// Turns a refusal into its text. A call that succeeds gives "no error", which then fails the
// comparison; exceptions not derived from rt::Error pass through.
std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const rt::Error& e) {
    return e.what();
  }
  return "no error";
}

// Rotations are in radians. The tolerance allows for the two sources reaching the same pose by
// different arithmetic.
void expectSamePose(const KP_BonePose& a, const KP_BonePose& b, const std::string& where) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << where;
  EXPECT_NEAR(a.y, b.y, 1e-9) << where;
  EXPECT_NEAR(a.rotation, b.rotation, 1e-9) << where;
  EXPECT_NEAR(a.scaleX, b.scaleX, 1e-9) << where;
  EXPECT_NEAR(a.scaleY, b.scaleY, 1e-9) << where;
}

TEST(KP_AnimationFactory, TheArtClipAndItsXmlFormGiveTheSameAnimation) {
  auto art = fromArt("waverArt", "Waver");
  auto xml = KP_AnimationFactory::parseFromXML("waverXml", rt::XmlDocument::load(kBones + "waver.xml"));
  // Pointer equality: the registry must hold the very object that parsing returned, not an equal
  // copy.
  EXPECT_EQ(KP_AnimationFactory::getAnimation("waverArt"), art);
  EXPECT_EQ(KP_AnimationFactory::getAnimation("waverXml"), xml);

  // Top-most child first; the unnamed shadow is no bone.
  struct Bone {
    std::string name, type;
    KP_BonePose data;
  };
  std::vector<Bone> bones{{"BoneEye", "MovieClip", {4, -30, kPi / 2, 1, 1}},
                          {"BoneArm", "Sprite", {10, -20, 0, 1, 1}},
                          {"BoneBody", "Sprite", {0, 0, 0, 1, 1}}};
  for (const auto* data : {art.get(), xml.get()}) {
    ASSERT_EQ(data->bones.size(), bones.size());
    for (std::size_t j = 0; j < bones.size(); ++j) {
      EXPECT_EQ(data->bones[j].name, bones[j].name);
      EXPECT_EQ(data->bones[j].type, bones[j].type);
      expectSamePose(data->bones[j].data, bones[j].data, bones[j].name);
    }
    ASSERT_EQ(data->states.size(), 2u);
    EXPECT_EQ(data->states[0]->totalFrames(), 5u);
    EXPECT_EQ(data->states[1]->totalFrames(), 7u);
  }
  // In art, firstFrame is the clip's own frame number counted from 1: five frames of the first
  // state put the second at 6. XML has no such timeline, and its states keep 0.
  EXPECT_EQ(art->states[0]->firstFrame, 1u);
  EXPECT_EQ(art->states[1]->firstFrame, 6u);
  EXPECT_EQ(xml->states[1]->firstFrame, 0u);

  for (std::size_t s = 0; s < 2; ++s) {
    for (std::size_t f = 0; f < art->states[s]->frames.size(); ++f) {
      ASSERT_EQ(art->states[s]->frames[f].size(), 3u);
      ASSERT_EQ(xml->states[s]->frames[f].size(), 3u);
      for (std::size_t j = 0; j < 3; ++j)
        expectSamePose(art->states[s]->frames[f][j], xml->states[s]->frames[f][j],
                       "state " + std::to_string(s + 1) + " frame " + std::to_string(f + 1) + " bone " +
                           std::to_string(j));
    }
  }

  // Spot checks: the body sinks through "stand", the arm swings through "wave".
  struct Spot {
    std::size_t state, frame, bone;
    double y, rotationDegrees, scaleX;
  };
  // The body sinks 1 per frame, so it is at -2 on frame 3 and -4 on frame 5. The arm peaks on
  // frame 4 at -90 degrees and scale 1.5, then needs three frames to return; on frame 6 a third of
  // the swing is left, -30 degrees and 1 + 0.5 / 3.
  for (Spot p : std::vector<Spot>{{0, 1, 2, 0, 0, 1},
                                  {0, 3, 2, -2, 0, 1},
                                  {0, 5, 2, -4, 0, 1},
                                  {1, 1, 1, -20, 0, 1},
                                  {1, 4, 1, -20, -90, 1.5},
                                  {1, 6, 1, -20, -30, 1 + 0.5 / 3},
                                  {1, 7, 0, -30, 90, 1}}) {
    // Spot frames count from 1 and the vector from 0; states and bones are already given from 0.
    const KP_BonePose& pose = art->states[p.state]->frames[p.frame - 1][p.bone];
    EXPECT_NEAR(pose.y, p.y, 1e-9);
    EXPECT_NEAR(pose.rotation, p.rotationDegrees * kPi / 180, 1e-9);
    EXPECT_NEAR(pose.scaleX, p.scaleX, 1e-9);
  }
}

TEST(KP_AnimationFactory, EveryLabelStartsAStateThatRunsToTheNextLabelOrTheLastFrame) {
  struct Case {
    std::string clip;
    std::vector<std::uint32_t> lengths, firstFrames;
  };
  // A length is the distance to the next label, or to the end of the clip: labels on frames 1 and
  // 11 of 30 give 11 - 1 = 10 and 30 - 10 = 20. A label on the last frame makes a state of one
  // frame.
  for (const Case& c : std::vector<Case>{{"TwoStates", {10, 20}, {1, 11}},
                                         {"OneState", {24}, {1}},
                                         {"LastFrameLabel", {23, 1}, {1, 24}},
                                         // Frames 1 to 3 lie before the first label: in no state.
                                         {"LateLabel", {5}, {4}}}) {
    auto data = fromArt("labels", c.clip);
    std::vector<std::uint32_t> lengths, firstFrames;
    for (const auto& state : data->states) {
      lengths.push_back(state->totalFrames());
      firstFrames.push_back(state->firstFrame);
      // Poses are matched to bones by index, so a frame must hold one for each bone.
      for (const auto& frame : state->frames) EXPECT_EQ(frame.size(), data->bones.size()) << c.clip;
    }
    EXPECT_EQ(lengths, c.lengths) << c.clip;
    EXPECT_EQ(firstFrames, c.firstFrames) << c.clip;
  }
}

TEST(KP_AnimationFactory, ANewAnimationUnderATakenNameReplacesTheOldWhichLivesOnForItsHolders) {
  auto first = fromArt("replaced", "TwoStates");
  auto second = fromArt("replaced", "OneState");
  EXPECT_EQ(KP_AnimationFactory::getAnimation("replaced"), second);
  // The registry has let go of this animation, but the shared pointer held here keeps it whole
  // with its two states.
  EXPECT_EQ(first->states.size(), 2u);
  EXPECT_EQ(KP_AnimationFactory::getAnimation("neverRegistered"), nullptr);
}

// One bone in one state; its x from frame to frame.
std::vector<double> xsOf(const std::string& keys, int stateLength, double scale = 1) {
  // Each call registers under "xs" again and replaces the last one; the local pointer keeps the
  // data alive while x is read.
  auto data = fromXml(
      "xs", "<a><s l='" + std::to_string(stateLength) + "'><Bone type='Sprite'>" + keys + "</Bone></s></a>",
      scale);
  std::vector<double> xs;
  for (const auto& frame : data->states[0]->frames) xs.push_back(frame[0].x);
  return xs;
}

std::string key(double l, double x) {
  // std::to_string writes a double with six decimals, so a length of 2 arrives as "2.000000" and
  // must still count as a whole number.
  return "<k l='" + std::to_string(l) + "' x='" + std::to_string(x) + "' y='1' r='0' sx='1' sy='1'/>";
}

TEST(KP_AnimationFactory, XmlKeyframesTweenToTheNextAndTheLastBackToTheFirst) {
  struct Case {
    std::string what, keys;
    int length;
    double scale;
    std::vector<double> xs;
  };
  // In the first case x goes from 0 to 10 in two frames and back to 0 in two more. The lengths
  // reach 2 + 2 + 1 = 5 frames, the extra one being the return to the first pose; a shorter state
  // simply stops earlier, as the scaled case does after 3. A single keyframe has only itself to go
  // to and fills a state of any length.
  for (const Case& c : std::vector<Case>{
           {"two keyframes of 2 frames", key(2, 0) + key(2, 10), 5, 1, {0, 5, 10, 5, 0}},
           {"three keyframes", key(1, 0) + key(2, 10) + key(1, 30), 4, 1, {0, 10, 20, 30}},
           {"one keyframe holds", key(1, 7), 5, 1, {7, 7, 7, 7, 7}},
           {"positions scaled", key(2, 0) + key(2, 10), 3, 2, {0, 10, 20}},
       }) {
    EXPECT_EQ(xsOf(c.keys, c.length, c.scale), c.xs) << c.what;
  }
  // The bone's first pose is not scaled; the frames' y is.
  auto data =
      fromXml("scaled", "<a><s l='2'><Bone type='Sprite'>" + key(1, 5) + key(1, 9) + "</Bone></s></a>", 3);
  EXPECT_EQ(data->bones[0].data.x, 5);
  EXPECT_EQ(data->states[0]->frames[0][0].y, 3);
}

TEST(KP_AnimationFactory, WhatCannotBePlayedIsRefusedNamingThePlaceAndNothingIsRegistered) {
  // A valid animation takes the name first, so the last check can tell whether a refused parse
  // replaced or removed it.
  auto before = fromXml("refused", "<a><s l='1'><B type='Sprite'>" + key(1, 0) + "</B></s></a>");
  std::string bone = "<B type='Sprite'>" + key(1, 0) + "</B>";
  struct Case {
    std::string xml, error;
  };
  // Paths carry an index from 1 only where siblings share the tag, as in s[2], while bone numbers
  // in the messages count from 0. In the six-frame case the keyframes reach 2 + 2 + 1 = 5 frames,
  // one too few.
  for (const Case& c : std::vector<Case>{
           {"<a/>", "anim.xml: a: no states; an animation needs at least one"},
           {"<a><s l='0'>" + bone + "</s></a>",
            "anim.xml: a/s: attribute \"l\" must be a whole number of frames from 1 to 10000, not \"0\""},
           {"<a><s l='2.5'>" + bone + "</s></a>",
            "anim.xml: a/s: attribute \"l\" must be a whole number of frames from 1 to 10000, not \"2.5\""},
           {"<a><s>" + bone + "</s></a>", "anim.xml: a/s: no attribute \"l\""},
           {"<a><s l='3'><B type='Sprite'><k l='0' x='0' y='0' r='0' sx='1' sy='1'/>" + key(1, 1) +
                "</B></s></a>",
            "anim.xml: a/s/B/k[1]: attribute \"l\" must be a whole number of frames from 1 to 10000, not "
            "\"0\""},
           {"<a><s l='6'><B type='Sprite'>" + key(2, 0) + key(2, 10) + "</B></s></a>",
            "anim.xml: a/s/B: the keyframes cover 5 frames of the state's 6"},
           {"<a><s l='1'><B type='Shape'>" + key(1, 0) + "</B></s></a>",
            "anim.xml: a/s/B: attribute \"type\" must be \"Sprite\" or \"MovieClip\", not \"Shape\""},
           {"<a><s l='1'><B type='Sprite'/></s></a>", "anim.xml: a/s/B: no keyframes"},
           {"<a><s l='1'><B type='Sprite'><k l='1' x='0' y='0' r='0' sx='1'/></B></s></a>",
            "anim.xml: a/s/B/k: no attribute \"sy\""},
           {"<a><s l='1'>" + bone + "</s><s l='1'>" + bone + bone + "</s></a>",
            "anim.xml: a/s[2]/B[2]: the states do not list the same bones: bone 1 is \"B\" here and missing "
            "in "
            "the first state"},
           {"<a><s l='1'>" + bone + "</s><s l='1'><C type='Sprite'>" + key(1, 0) + "</C></s></a>",
            "anim.xml: a/s[2]/C: the states do not list the same bones: bone 0 is \"C\" here and \"B\" in "
            "the "
            "first state"},
           {"<a><s l='1'>" + bone + bone + "</s><s l='1'>" + bone + "</s></a>",
            "anim.xml: a/s[2]: the states do not list the same bones: 1 here, 2 in the first state"},
           {"<a><s l='5000'>" + bone + "</s><s l='10000'>" + bone + "</s>" +
                [&] {
                  // With one bone a pose is a frame. The first 100 states add up to 5000 + 99 ×
                  // 10000 = 995000, still within the limit; state 101 brings 1005000 and is the
                  // one named.
                  std::string many;
                  for (int i = 0; i < 99; ++i) many += "<s l='10000'>" + bone + "</s>";
                  return many;
                }() +
                "</a>",
            "anim.xml: a/s[101]: the states reach more than 1000000 poses (frames times bones)"},
       }) {
    EXPECT_EQ(errorOf([&] { fromXml("refused", c.xml); }), c.error);
  }
  EXPECT_EQ(
      errorOf([&] { fromArt("refused", "NoLabels"); }),
      "parseFromMovieClip: animation \"refused\": art clip \"NoLabels\" has no frame labels; an animation "
      "needs at least one state");
  // Still the same object as before the refused inputs, from XML and from art alike.
  EXPECT_EQ(KP_AnimationFactory::getAnimation("refused"), before);
}

}  // namespace
