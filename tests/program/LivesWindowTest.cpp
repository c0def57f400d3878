// The level list a player reaches from the title with a click in a real X window (Xvfb): the
// lives widget with its running countdown, and the rewarded-video window at no lives.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "game/app/GameManager.hpp"
#include "game/lives/LivesTimer.hpp"
#include "kovra/platform/progress/KP_GameProgress.hpp"
#include "program/ProgramFixture.hpp"
#include "program/XWindowRun.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/RecordFolder.hpp"

namespace programtest {
namespace {

// Starts the program, waits for the title, clicks at a point of the window, waits for a line of
// the log, then ends the program as the system asks it to: SDL turns SIGTERM into a quit, after
// which the program writes its screenshot.
constexpr const char* kDriver = R"(log=$1 x=$2 y=$3 until=$4
shift 5
"$@" &
pid=$!
fail() {
  echo "driver: $1" >&2
  kill "$pid" 2> /dev/null; wait "$pid"; exit 1
}
# A line of the program's log, while the program runs, within a minute.
await() {
  tries=0
  until grep -qF "$1" "$log"; do
    kill -0 "$pid" 2> /dev/null || fail "the program ended before \"$1\""
    tries=$((tries + 1))
    [ "$tries" -le 600 ] || fail "no \"$1\" within a minute"
    sleep 0.1
  done
}
await "brakmoor: the screen Main showed"
xdotool search --sync --onlyvisible --name '^Brakmoor$' mousemove --window %1 "$x" "$y" click 1 ||
  fail "no click on the window"
await "$until"
kill -TERM "$pid"
wait "$pid"
)";

// The title's play button, in the window's pixels (design (205, 20) at menu scale 5/6).
constexpr int kPlayX = 480 + 205 * 5 / 6, kPlayY = 320 + 20 * 5 / 6;

struct LivesWindow : Program {
  void SetUp() override {
    Program::SetUp();
    if (!XWindowRun::xvfbInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  }
  // As the program keeps them: the first three levels solved, and `lives` with the refill
  // period begun `ago` before now.
  static void store(const fs::path& saves, int lives, std::chrono::milliseconds ago) {
    rt::RecordFolder folder(saves);
    KP_GameProgress progress(Settings::TOTAL_LEVELS, 1, false, &folder);
    std::shared_ptr<KP_GameScore> score = progress.loadGame(GameManager::SAVEGAME_SLOT);
    for (std::uint32_t level = 1; level <= 3; ++level) score->saveScore(3, 10, 100, level);
    ASSERT_TRUE(progress.saveGame(GameManager::SAVEGAME_SLOT, *score));
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    rt::LocalStore config(folder, LivesTimer::CONFIG);
    config.data[LivesTimer::CONFIG] =
        rt::StoreValue::Record{{"lives", lives}, {"startTime", double((now - ago).count())}};
    config.flush();
  }
  // The program from the title to the level list, closed once `until` is in its log.
  static int playUntil(const XWindowRun& window, const std::string& until) {
    const fs::path driver = window.folder / "driver.sh";
    std::ofstream(driver) << kDriver;
    return window.run("--frames 6000", "sh " + driver.string() + " " + window.logFile.string() + " " +
                                           std::to_string(kPlayX) + " " + std::to_string(kPlayY) + " '" +
                                           until + "' --");
  }
};

// The lives widget sits at the level list's bottom left: the heart with the count from x 110,
// the countdown's digits from x 171, the watch-video button round x 245 (menu scale 5/6).
bool heartRed(std::uint32_t c) { return red(c) > 0xB0 && green(c) < 0x70 && blue(c) < 0x70; }
bool white(std::uint32_t c) { return std::min({red(c), green(c), blue(c)}) > 235; }
bool digitGreen(std::uint32_t c) { return green(c) > red(c) + 40 && green(c) > blue(c) + 40; }
bool buttonGreen(std::uint32_t c) { return green(c) > red(c) + 20 && green(c) > blue(c); }
int watchVideoButton(const Picture& p) { return p.count(228, 580, 262, 610, buttonGreen); }

TEST_F(LivesWindow, TheLevelListShowsTheLivesAndTheCountdownFromTheStoredStart) {
  const XWindowRun window(output);
  ASSERT_NO_FATAL_FAILURE(store(window.saves, 3, std::chrono::minutes(10)));
  ASSERT_EQ(playUntil(window, "brakmoor: the screen Levels showed"), 0) << window.log();
  // The period went on from the stored start: about 5 minutes are left of its 15.
  const std::string log = window.log();
  const auto at = log.find("lives: ");
  ASSERT_NE(at, std::string::npos) << log;
  long long elapsed = -1, credited = -1;
  ASSERT_EQ(std::sscanf(log.c_str() + at, "lives: %lld ms since the period began, %lld periods credited",
                        &elapsed, &credited),
            2)
      << log;
  EXPECT_GE(elapsed, 600'000) << log;
  EXPECT_LT(elapsed, 660'000) << log;
  EXPECT_EQ(credited, 0);

  const Picture picture = window.screenshot();
  ASSERT_EQ(picture.width(), 960) << log;
  ASSERT_EQ(picture.height(), 640);
  EXPECT_GT(blue(picture.at(40, 300)), 0xC0) << "the sky, not dimmed by a window";
  EXPECT_GT(picture.count(110, 578, 150, 612, heartRed), 300) << "the heart";
  EXPECT_GT(picture.count(118, 584, 142, 604, white), 40) << "the count's white digit on the heart";
  EXPECT_GT(picture.count(168, 586, 236, 603, digitGreen), 150) << "the countdown's digits";
  // Its first digit is a 0, a ring round a dark hole (a full period shows 15:00, a 1 there).
  EXPECT_TRUE(digitGreen(picture.at(174, 595))) << std::hex << picture.at(174, 595);
  EXPECT_TRUE(dark(picture.at(176, 595))) << std::hex << picture.at(176, 595);
  EXPECT_TRUE(digitGreen(picture.at(179, 595))) << std::hex << picture.at(179, 595);
  EXPECT_EQ(watchVideoButton(picture), 0) << "lives are left: no watch-video button";
}

TEST_F(LivesWindow, WithNoLivesTheLevelListOpensTheVideoWindow) {
  const XWindowRun window(output);
  ASSERT_NO_FATAL_FAILURE(store(window.saves, 0, std::chrono::minutes(1)));
  ASSERT_EQ(playUntil(window, "brakmoor: the window videoAds showed"), 0) << window.log();
  const Picture picture = window.screenshot();
  ASSERT_EQ(picture.width(), 960) << window.log();
  ASSERT_EQ(picture.height(), 640);
  EXPECT_LT(blue(picture.at(40, 300)), 0x80) << "the level list dimmed behind the window";
  EXPECT_GT(watchVideoButton(picture), 100) << "the widget's watch-video button at no lives";
  // The window at the screen's centre: its blue ground, its red close button, its green watch
  // button, its white texts, and no status line (a desktop waits for no video).
  const std::uint32_t ground = picture.at(300, 260);
  EXPECT_GT(blue(ground), red(ground) + 0x40) << std::hex << ground;
  const std::uint32_t close = picture.at(740, 185);
  EXPECT_TRUE(red(close) > 0xC0 && green(close) < 0x60) << std::hex << close;
  EXPECT_GT(picture.count(420, 410, 540, 430, buttonGreen), 1500) << "the watch button";
  EXPECT_GT(picture.count(330, 203, 630, 237, white), 200) << "the title";
  EXPECT_GT(picture.count(240, 290, 720, 350, white), 1000) << "the message";
  EXPECT_GT(picture.count(330, 428, 620, 453, white), 200) << "the button's label";
  EXPECT_EQ(picture.count(0, 491, 960, 520, white), 0) << "no status line";
}

}  // namespace
}  // namespace programtest
