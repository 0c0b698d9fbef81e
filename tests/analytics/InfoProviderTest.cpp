/*
 * Checks the device description that the info providers build as a JSON array of sixteen strings,
 * where the position gives each value its meaning. The placeholder provider is compared as a
 * whole; the desktop provider is compared with facts the test reads itself, and with the
 * placeholders where a fact is unavailable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/DesktopInfoProvider.h"
#include "analytics/EmptyInfoProvider.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Throws on malformed JSON or on an element that is not a string, which fails the calling test.
Strings Parse(const std::string& extinfo) { return nlohmann::json::parse(extinfo).get<Strings>(); }

TEST(Extinfo, PlaceholderProviderGivesItsSixteenValuesInOrder) {
  Lumet::EmptyInfoProvider provider;
  EXPECT_EQ(provider.GetExtinfo(),
            R"(["l0","lumet.info.provider","100","v1","LumetOS","lumet","en_GB","GMT","NoCarrier",)"
            R"("1020","1980","2.0","8","5","1","0"])");
}

TEST(Extinfo, ValuesWithBracesAndQuotesSurvive) {
  struct Odd : Lumet::EmptyInfoProvider {
    // Quotes must be escaped and braces left alone for the value to come back unchanged at index
    // 5.
    std::string GetDevModelName() override { return "Pro}Book \"14\""; }
  } provider;
  Strings values = Parse(provider.GetExtinfo());
  ASSERT_EQ(values.size(), 16u);
  EXPECT_EQ(values[5], "Pro}Book \"14\"");
}

// The process id and test name keep parallel runs apart. The folder is removed but not created, so
// a provider starts with a missing one.
struct ScratchFolder {
  fs::path dir = fs::temp_directory_path() / ("beamtown-device-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ScratchFolder() { fs::remove_all(dir); }
  ~ScratchFolder() { fs::remove_all(dir); }
};

TEST(DesktopInfo, RealFactsAndTheSettingsPackage) {
  ScratchFolder data;
  Lumet::DesktopInfoProvider provider({"town.beam.game", "7", "1.2", data.dir.string()});
  Strings values = Parse(provider.GetExtinfo());
  ASSERT_EQ(values.size(), 16u);
  EXPECT_EQ((Strings{values[1], values[2], values[3]}), (Strings{"town.beam.game", "7", "1.2"}));
  EXPECT_EQ(values[4].rfind("Linux ", 0), 0u) << values[4];
  EXPECT_EQ(values[12], std::to_string(std::thread::hardware_concurrency()));
  const fs::space_info space = fs::space(fs::temp_directory_path());
  // Total capacity in whole GiB, rounded down by the integer division.
  EXPECT_EQ(values[13], std::to_string(static_cast<int64_t>(space.capacity) / (1024ll * 1024 * 1024)))
      << "the data folder's file system, found through its nearest existing parent";
}

TEST(DesktopInfo, AdvertisingIdIsMadeOncePerInstall) {
  ScratchFolder data;
  const std::string id = Lumet::DesktopInfoProvider({"", "", "", data.dir.string()}).GetAdvertiserId();
  // The form of a random, version 4 UUID.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  // A new provider object on the same folder, so the id must have been stored there.
  EXPECT_EQ(Lumet::DesktopInfoProvider({"", "", "", data.dir.string()}).GetAdvertiserId(), id) << "kept";
  ScratchFolder other;
  fs::path otherDir = other.dir / "elsewhere";
  EXPECT_NE(Lumet::DesktopInfoProvider({"", "", "", otherDir.string()}).GetAdvertiserId(), id);
}

TEST(DesktopInfo, UnreadableFactGivesThePlaceholderAndOneWarning) {
  // No window runs in the test: the screen cannot be read. Empty package settings neither.
  ScratchFolder data;
  Lumet::DesktopInfoProvider provider({"", "", "", data.dir.string()});
  bt::LogCapture log;
  EXPECT_EQ(provider.GetScreenWidth(), 1020);
  EXPECT_EQ(provider.GetScreenHeight(), 1980);
  EXPECT_EQ(provider.GetScreenDensity(), "2.0");
  EXPECT_EQ(provider.GetAppPkgName(), "lumet.info.provider");
  // Asks for the same facts again, yet the counts below must stay at one.
  provider.GetExtinfo();
  EXPECT_EQ(log.Count("the screen cannot be read"), 1u);
  EXPECT_EQ(log.Count("the package name cannot be read"), 1u);
}

}  // namespace
