// The game's art library against what the code and the level layouts rely on. A name that is
// missing is reported once, by the first test; the others check the names that are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentNames.hpp"
#include "game/assets/Animations.hpp"
#include "game/assets/Assets.hpp"
#include "game/assets/Sounds.hpp"
#include "kovra/platform/animation/KP_AnimationFactory.hpp"
#include "kovra/platform/animation/KP_BoneArtCheck.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/art/ArtChecker.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/sound/AudioDevice.hpp"

namespace {

using content::Names;
using Kind = rt::ArtLibrary::Kind;

const std::string kManifest = std::string(KOVRA_ASSETS) + "/art/library.xml";

const rt::ArtLibrary& library() {
  static const rt::ArtLibrary lib = rt::ArtLibrary::load(kManifest);
  return lib;
}

bool isArt(const std::string& name) {
  auto kind = library().kindOf(name);
  return kind == Kind::Picture || kind == Kind::Clip;
}

std::string listed(const Names& names) {
  std::ostringstream text;
  for (std::size_t i = 0; i < names.size(); ++i) text << (i ? ", " : "") << names[i];
  return text.str();
}

TEST(Content, EveryArtNameOfTheCodeIsInTheLibrary) {
  Names missing, notArt;
  std::set<std::string> seen;
  for (const std::string& name : content::artNamesOfTheCode()) {
    if (!seen.insert(name).second) continue;
    if (!library().has(name))
      missing.push_back(name);
    else if (!isArt(name))
      notArt.push_back(name);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " art names missing from " << kManifest << ":\n"
                               << listed(missing);
  EXPECT_TRUE(notArt.empty()) << "not pictures or clips: " << listed(notArt);
}

TEST(Content, EverySoundOfTheGameIsRegistered) {
  Names missing;
  for (const std::string& name : Sounds::ARRAY)
    if (library().kindOf(name) != Kind::Sound) missing.push_back(name);
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << Sounds::ARRAY.size()
                               << " sounds are not <sound> entries of " << kManifest << ":\n"
                               << listed(missing);
  if (!missing.empty()) return;
  // The level flow hands the list to the sound player, which loads every file.
  ASSERT_TRUE(rt::AudioDevice::main().open());
  rt::ArtLibrary::setMain(library());
  KP_SoundPlayer& player = KP_SoundPlayer::getInstance();
  player.registerSoundsArray(Sounds::ARRAY);
  for (const std::string& name : Sounds::ARRAY) EXPECT_TRUE(player.getSoundByClass(name)) << name;
}

// Frame counts that the code relies on; `most` 0 means no upper bound.
struct Frames {
  const char* name;
  int least, most;
};
const Frames kFrameContracts[] = {
    {"BlockArrow", 2, 2},     {"BlockTimer", 12, 12},    {"BlockMine", 3, 3},     {"PowerupIcon", 12, 12},
    {"PowerupCounter", 2, 2}, {"PowerupButton", 1, 0},   {"CoinSprite", 1, 0},    {"ExplodeSprite", 1, 0},
    {"BlowEffect", 1, 0},     {"KeySprite", 6, 6},       {"DoorLockUp", 6, 6},    {"DoorLockDown", 6, 6},
    {"ButtonTop", 6, 6},      {"EnemyFront", 5, 5},      {"EnemyBack", 5, 5},     {"ButtonLeft", 2, 2},
    {"ButtonJump", 2, 2},     {"GameButtonBack", 4, 4},  {"GameButtonTop", 4, 4}, {"ArrowButtonBack", 2, 2},
    {"ArrowButtonTop", 2, 2}, {"LevelButtonBack", 2, 2}, {"StarSlot", 2, 2},      {"VideoButton", 2, 2},
    {"IconSound", 2, 2},      {"IconMusic", 2, 2},
};

// Bone parts may carry frames of their own (an enemy's parts carry its five colours).
bool isBonePart(const std::string& name) {
  for (const char* prefix :
       {"Hero", "EnemyPart_", "EnemySpike", "PartOfBlock_", "Spring", "CursorCell", "BlockCursorArrow"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(Content, FrameCountsAreTheOnesTheCodeShows) {
  std::set<std::string> contracted;
  for (const Frames& f : kFrameContracts) {
    contracted.insert(f.name);
    if (!library().has(f.name)) continue;
    int total = library().make(f.name)->totalFrames();
    EXPECT_GE(total, f.least) << f.name;
    if (f.most) {
      EXPECT_LE(total, f.most) << f.name;
    }
  }
  // Everything else in the baked lists is one picture, baked and looked up under its bare name.
  for (const Names* list : {&Assets::TILES, &Assets::GAME_ASSETS, &Assets::GUI_ASSETS, &Assets::BACKGROUNDS})
    for (const std::string& name : *list)
      if (!contracted.count(name) && !isBonePart(name) && isArt(name)) {
        EXPECT_EQ(library().make(name)->totalFrames(), 1) << name;
      }
  for (const char* name : {"EnemyPart_1", "EnemyPart_2", "EnemyPart_3", "EnemyPart_4", "EnemyPart_5",
                           "EnemyPart_6", "EnemySpike"})
    if (isArt(name)) {
      int total = library().make(name)->totalFrames();
      EXPECT_TRUE(total == 1 || total == 5) << name << " has " << total << " frames, not 1 or 5 colours";
    }
}

struct BoneContract {
  std::string_view animation;
  Names labels;  // exactly these, in order; empty: exactly one label
  Names bones;   // exactly these, bottom to top; empty: bones named by `bonePrefix`
  const char* bonePrefix;
};

Names labelNames(const rt::ArtClip& clip) {
  Names names;
  for (const rt::FrameLabel& label : clip.currentLabels()) names.push_back(label.name);
  return names;
}

// The frames of the state that begins at label `index`.
int stateLength(const rt::ArtClip& clip, std::size_t index) {
  const auto& labels = clip.currentLabels();
  int end = index + 1 < labels.size() ? labels[index + 1].frame : clip.totalFrames() + 1;
  return end - labels[index].frame;
}

TEST(Content, BoneAnimationsHaveTheirStatesAndBones) {
  const Names hero{"HeroHandLeftUp",  "HeroHandLeftLow", "HeroLegLeftUp",   "HeroLegLeftLow",
                   "HeroHead",        "HeroBodyUp",      "HeroBodyLow",     "HeroLegRightUp",
                   "HeroLegRightLow", "HeroHandRightUp", "HeroHandRightLow"};
  const BoneContract contracts[] = {
      {Animations::HERO, {"stand", "run", "jump", "exit", "push"}, hero, ""},
      {Animations::CURSOR, {}, {"CursorCell", "BlockCursorArrow"}, ""},
      {Animations::SPRING, {}, {"SpringBase", "SpringCenter", "SpringTop"}, ""},
      {Animations::ENEMY_BLOWING, {}, {}, "Enemy"},
      {Animations::BLOCK_DISPERSE, {}, {}, "PartOfBlock_"},
      {Animations::BLOCK_EXPLODE, {}, {}, "PartOfBlock_"},
  };
  Names clips;
  for (const auto& source : Animations::SOURCES) {
    clips.emplace_back(source.clip);
    if (!library().has(source.clip)) continue;
    const BoneContract& c = *std::find_if(std::begin(contracts), std::end(contracts),
                                          [&](const BoneContract& b) { return b.animation == source.name; });
    auto clip = library().make(source.clip);
    SCOPED_TRACE(std::string(source.clip));
    Names labels = labelNames(*clip);
    if (c.labels.empty())
      EXPECT_EQ(labels.size(), 1u);
    else
      EXPECT_EQ(labels, c.labels);
    Names bones;
    for (std::size_t i = 0; i < clip->numArtChildren(); ++i)
      if (auto name = std::string(clip->artChildAt(i).className()); name != "MovieClip")
        bones.push_back(name);
    if (!c.bones.empty()) {
      EXPECT_EQ(bones, c.bones);
    } else {
      EXPECT_FALSE(bones.empty());
      for (const std::string& bone : bones) EXPECT_EQ(bone.rfind(c.bonePrefix, 0), 0u) << bone;
    }
    if (source.name == Animations::ENEMY_BLOWING) {
      for (std::string part : {"EnemyPart_1", "EnemyPart_2", "EnemyPart_3", "EnemyPart_4", "EnemyPart_5",
                               "EnemyPart_6", "EnemySpike"})
        EXPECT_NE(std::find(bones.begin(), bones.end(), part), bones.end()) << part;
    }
  }
  // The frame contracts of the states the code counts on.
  if (library().has("HeroAnimation")) {
    auto clip = library().make("HeroAnimation");
    if (clip->currentLabels().size() == 5) {
      EXPECT_GE(stateLength(*clip, 0), 1) << "stand";
      EXPECT_GE(stateLength(*clip, 1), 28) << "run: steps on 9 and 28";
      EXPECT_EQ(stateLength(*clip, 2), 9) << "jump";
      EXPECT_GE(stateLength(*clip, 3), 40) << "exit: door at 7, into the exit at 39";
      EXPECT_GE(stateLength(*clip, 4), 35) << "push: steps on 14 and 35";
    }
  }
  if (library().has("BlockDisperse")) {
    EXPECT_GE(library().make("BlockDisperse")->totalFrames(), 5);
  }
  if (library().has("BlockExplode")) {
    EXPECT_GE(library().make("BlockExplode")->totalFrames(), 20);
  }

  Names present;
  for (const std::string& clip : clips)
    if (library().has(clip)) present.push_back(clip);
  EXPECT_EQ(KP_BoneArtCheck::check(library(), present), Names{});
  if (present.size() == clips.size()) {
    rt::ArtLibrary::setMain(library());
    EXPECT_NO_THROW(Animations::init());
    for (const auto& source : Animations::SOURCES)
      EXPECT_TRUE(KP_AnimationFactory::getAnimation(source.name));
  }
}

TEST(Content, TheLaunchBarAndTheRagdollHaveTheirChildren) {
  auto bar = library().make("PreloaderBar");
  Names children;
  for (std::size_t i = 0; i < bar->numArtChildren(); ++i)
    children.emplace_back(bar->artChildAt(i).className());
  EXPECT_EQ(std::count(children.begin(), children.end(), "preloadMask"), 1) << listed(children);
  // The bar fills from its left end: at scale 0 the mask shows nothing.
  rt::ArtClip* mask = nullptr;
  for (std::size_t i = 0; i < bar->numArtChildren(); ++i)
    if (bar->artChildAt(i).className() == "preloadMask") mask = &bar->artChildAt(i);
  ASSERT_TRUE(mask);
  rt::Rectangle track = bar->getRect(*bar), fill = mask->getRect(*bar);
  EXPECT_NEAR(fill.x, track.x, 20) << "the fill starts at the track's left end";
  if (library().has("RagdollBodies")) {
    EXPECT_EQ(library().make("RagdollBodies")->numArtChildren(), 11u);
  }
}

// Where the layouts put the art, what it must fit; a box is x, y, width, height about the
// registration point.
struct Stated {
  std::string name;
  std::optional<rt::Rectangle> fills;         // the shapes without strokes, exactly (±1): unpadded art
  std::optional<rt::Rectangle> paints;        // everything painted, exactly (±1): padded art
  std::optional<rt::Rectangle> paintsInside;  // everything painted
  double leastWidth = 0;
};

std::vector<Stated> statedSizes() {
  std::vector<Stated> sizes{
      // tiles fill their 52-pixel cell from its top-left corner (measured without strokes); a block
      // paints its cell (measured with them); the box's crate lies about its centre
      {"Ground_A", rt::Rectangle{0, 0, 52, 52}, std::nullopt, std::nullopt, 0},
      {"Ground_F", rt::Rectangle{0, 0, 52, 52}, std::nullopt, std::nullopt, 0},
      {"Ground_H", rt::Rectangle{0, 0, 52, 52}, std::nullopt, std::nullopt, 0},
      {"Ground_V", rt::Rectangle{0, 0, 52, 52}, std::nullopt, std::nullopt, 0},
      {"BlockSprite", std::nullopt, rt::Rectangle{0, 0, 52, 52}, std::nullopt, 0},
      {"BoxSprite", std::nullopt, std::nullopt, rt::Rectangle{-27, -27, 54, 54}, 48},
      // the room behind every level; the launch art is laid out about its centre, x 680
      {"Background_1", rt::Rectangle{0, 0, 1040, 780}, std::nullopt, std::nullopt, 0},
      {"LaunchBackgroundW", rt::Rectangle{0, 0, 1360, 768}, std::nullopt, std::nullopt, 0},
      // the menu backdrop: the whole screen height, and wide enough for a 1.8 : 1 screen
      {"LaunchBackground", std::nullopt, std::nullopt, rt::Rectangle{-2, -2, 2000, 772}, 1382},
      // five medium buttons (scale 0.7) stack in the 760 units of the pause column
      {"GameButtonBack", std::nullopt, std::nullopt, rt::Rectangle{-125, -103, 250, 217}, 0},
      {"GameButtonTop", std::nullopt, std::nullopt, rt::Rectangle{-125, -103, 250, 217}, 0},
      {"BcgGameMenu", std::nullopt, std::nullopt, rt::Rectangle{-100, -100, 290, 868}, 0},
      // five level buttons and their gaps fit between the paging arrows at ±420
      {"LevelButtonBack", std::nullopt, std::nullopt, rt::Rectangle{-69, -75, 138, 150}, 0},
      {"ArrowButtonBack", std::nullopt, std::nullopt, rt::Rectangle{-60, -60, 120, 125}, 0},
      {"ArrowButtonTop", std::nullopt, std::nullopt, rt::Rectangle{-60, -60, 120, 120}, 0},
      // an icon keeps its size on every button: inside a medium button's face, the big one a large one's
      {"IconPlayBig", std::nullopt, std::nullopt, rt::Rectangle{-75, -75, 150, 150}, 0},
      // the close buttons sit in the windows' corners
      {"CloseButtonSprite", std::nullopt, std::nullopt, rt::Rectangle{-40, -40, 80, 80}, 0},
      // characters and items about their registration points
      {"EnemyFront", std::nullopt, std::nullopt, rt::Rectangle{-32, -32, 64, 64}, 0},
      {"CoinSprite", std::nullopt, std::nullopt, rt::Rectangle{-24, -24, 48, 48}, 0},
      {"KeySprite", std::nullopt, std::nullopt, rt::Rectangle{-24, -24, 48, 48}, 0},
  };
  for (const std::string& name : Assets::GUI_ASSETS) {
    if (name.rfind("Icon", 0) == 0 && name != "IconPlayBig" && name != "IconLock")
      sizes.push_back({name, std::nullopt, std::nullopt, rt::Rectangle{-50, -50, 100, 100}, 0});
    // glyphs are placed from their left edge, a level number centred on its button
    if (name.rfind("Digit_1_", 0) == 0)
      sizes.push_back({name, std::nullopt, std::nullopt, rt::Rectangle{-8, -35, 60, 70}, 0});
    if (name.rfind("Digit_3_", 0) == 0)
      sizes.push_back({name, std::nullopt, std::nullopt, rt::Rectangle{-8, -20, 40, 40}, 0});
  }
  return sizes;
}

bool near(const rt::Rectangle& a, const rt::Rectangle& b) {
  return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.width - b.width) <= 1 &&
         std::abs(a.height - b.height) <= 1;
}
bool inside(const rt::Rectangle& inner, const rt::Rectangle& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}
std::string text(const rt::Rectangle& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
  return out.str();
}

// Pixels that are not transparent when the frame is drawn into a bitmap of its painted bounds.
int paintedPixels(const rt::ArtClip& clip, const rt::Rectangle& box) {
  int width = std::max(1, int(std::ceil(box.width)) + 2),
      height = std::max(1, int(std::ceil(box.height)) + 2);
  rt::BitmapData bitmap(std::min(width, rt::BitmapData::kMaxSide),
                        std::min(height, rt::BitmapData::kMaxSide));
  bitmap.draw(clip, rt::Matrix{1, 0, 0, 1, 1 - box.x, 1 - box.y});
  int painted = 0;
  for (std::uint32_t p : bitmap.image().pixels) painted += (p >> 24) != 0;
  return painted;
}

TEST(Content, EveryFrameOfEverySymbolDrawsInsideItsStatedSize) {
  std::vector<Stated> sizes = statedSizes();
  Names empty;
  for (const std::string& name : library().names()) {
    if (!isArt(name)) continue;
    auto clip = library().make(name);
    auto stated = std::find_if(sizes.begin(), sizes.end(), [&](const Stated& s) { return s.name == name; });
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
      clip->gotoAndStop(frame);
      rt::Rectangle painted = clip->getBounds(*clip), fills = clip->getRect(*clip);
      std::string where = name + " frame " + std::to_string(frame);
      if (painted.width <= 0 || painted.height <= 0 || paintedPixels(*clip, painted) == 0) {
        empty.push_back(where);
        continue;
      }
      if (stated == sizes.end()) continue;
      if (stated->fills) {
        EXPECT_TRUE(near(fills, *stated->fills)) << where << " fills " << text(fills);
      }
      if (stated->paints) {
        EXPECT_TRUE(near(painted, *stated->paints)) << where << " paints " << text(painted);
      }
      if (stated->paintsInside) {
        EXPECT_TRUE(inside(painted, *stated->paintsInside))
            << where << " paints " << text(painted) << ", outside " << text(*stated->paintsInside);
      }
      EXPECT_GE(fills.width, stated->leastWidth) << where;
    }
  }
  EXPECT_TRUE(empty.empty()) << "frames that draw nothing: " << listed(empty);
}

TEST(Content, TilingTexturesAreWholeCells) {
  for (const char* name : {"Texture_1", "StonesZone"}) {
    if (!isArt(name)) continue;
    auto clip = library().make(name);
    rt::Rectangle fills = clip->getRect(*clip);
    EXPECT_EQ(fills.x, 0) << name;
    EXPECT_EQ(fills.y, 0) << name;
    EXPECT_EQ(std::fmod(fills.width, 52), 0) << name << " is " << fills.width << " wide";
    EXPECT_EQ(std::fmod(fills.height, 52), 0) << name << " is " << fills.height << " high";
  }
}

// The checker sees every name the code asks for: nothing may be missing or unused.
TEST(Content, TheArtCheckerFindsNothingMissingOrUnused) {
  Names asked = content::artNamesOfTheCode(), other = content::otherNamesOfTheCode();
  asked.insert(asked.end(), other.begin(), other.end());
  rt::ArtCheckReport report = rt::checkArtLibrary(kManifest, asked);
  EXPECT_TRUE(report.ok()) << report.lines().size() << " findings:\n" << listed(report.lines());
}

}  // namespace
