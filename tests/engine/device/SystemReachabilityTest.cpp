/*
 * Checks how network reachability is derived from a routing table in the text layout of Linux's
 * /proc/net/route. The tests write their own table and pass its path to SystemReachability, so the
 * machine's real routes play no part.
 */
#include "engine/device/SystemReachability.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::NetworkReachability;
using engine::SystemReachability;

// The title row comes first in the table and must not be taken for a route; the "no routes" case
// consists of this row alone.
constexpr const char* kTitles = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

class SystemReachabilityTest : public ::testing::Test {
 protected:
  // Opening the stream truncates the file, so each call replaces the previous table. The stream
  // closes before the new SystemReachability reads it.
  NetworkReachability Read(const std::string& routes) {
    std::ofstream(table) << kTitles << routes;
    return SystemReachability(table).Current();
  }

  testing_support::TempFolder folder;
  // Depends on folder, so it must stay declared after it.
  std::filesystem::path table = folder.Path() / "route";
};

TEST_F(SystemReachabilityTest, OnlyAnUpDefaultRouteOnARealInterfaceCountsAsReachable) {
  struct Case {
    const char* name;
    const char* routes;
    NetworkReachability expected;
  };
  // A default route has destination and mask 00000000. Flags are hexadecimal bits: 0003 is up (1)
  // plus gateway (2), while 0002 lacks the up bit and so does not count. The damaged rows have a
  // destination with a non-hexadecimal digit and a line with too few columns; both are skipped
  // without failing the read.
  const Case cases[] = {
      {"default route", "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"default route after a local one",
       "wlan0\t0002A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
       "wlan0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"only a local network", "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
       NetworkReachability::NotReachable},
      {"default route that is down", "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
       NetworkReachability::NotReachable},
      {"default route on loopback", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
       NetworkReachability::NotReachable},
      {"no routes", "", NetworkReachability::NotReachable},
      {"damaged lines", "eth0\t0000000Z\t0102A8C0\t0003\t0\t0\t100\t00000000\ngarbage\n",
       NetworkReachability::NotReachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.routes), c.expected);
  }
}

TEST_F(SystemReachabilityTest, AnUnreadableTableCountsAsUnreachableAndIsReportedOnce) {
  testing_support::LogRecorder recorder;
  // One object is asked twice, because the report is limited to once per object or wider, not once
  // per call.
  SystemReachability reachability(folder.Path() / "missing");
  EXPECT_EQ(reachability.Current(), NetworkReachability::NotReachable);
  EXPECT_EQ(reachability.Current(), NetworkReachability::NotReachable);
  EXPECT_EQ(recorder.Count(engine::LogType::Warning, "cannot be read"), 1);
}

}  // namespace
