/*
 * Follows the connection flag through checks and reports. A report counts while the monitor runs;
 * a positive one sets the flag and stops the monitor, and another check must restart it before the
 * flag can change.
 */
#include "game/services/NetworkChecker.hpp"
#include "game/support/ServicesFixture.hpp"

namespace {

using NetworkCheckerTest = ServicesFixture;

TEST_F(NetworkCheckerTest, ProbesTheBuildsAddressUntilAConnectionIsFound) {
  EXPECT_FALSE(NetworkChecker::hasConnection);
  NetworkChecker::check();
  NetworkChecker::check();
  // The second check restarts the existing monitor, hence two starts but one probed address.
  EXPECT_EQ(probedUrls, (std::vector<std::string>{"http://probe.test/"})) << "one monitor for the run";
  EXPECT_EQ(monitor->starts, 2);
  EXPECT_FALSE(NetworkChecker::hasConnection) << "nothing before the first report";
  report(false);
  EXPECT_FALSE(NetworkChecker::hasConnection);
  EXPECT_TRUE(monitor->running()) << "without a connection the monitor goes on";
  report(true);
  EXPECT_TRUE(NetworkChecker::hasConnection);
  EXPECT_FALSE(monitor->running());
  report(false);
  EXPECT_TRUE(NetworkChecker::hasConnection) << "a stopped monitor's connection stays";
  NetworkChecker::check();
  report(false);
  EXPECT_FALSE(NetworkChecker::hasConnection) << "a later check brings a new report";
}

}  // namespace
