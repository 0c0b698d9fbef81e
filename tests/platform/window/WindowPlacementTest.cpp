// The remembered window: the file in the user's config folder, its round trip, what a damaged
// file or an asked-for size does to the next start.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/window/Window.h"
#include "platform/window/WindowPlacement.h"

namespace {

namespace fs = std::filesystem;

// A config folder of its own, named by XDG_CONFIG_HOME for the test's life.
class WindowPlacementFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string; after the
    // call it holds the name of the folder that was made.
    std::string pattern = (fs::temp_directory_path() / "beamtown-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    // The old value is copied before setenv replaces it. An empty optional means the variable was
    // not set, which TearDown tells apart from a variable set to an empty string.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_old = old;
    setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    // The sink captures this fixture, so TearDown must remove it before the fixture is destroyed.
    // It keeps warnings and drops lines of other levels, so a test can compare m_warnings with ""
    // to show that nothing was complained about.
    m_sink = bt::Log::AddSink([this](bt::LogLevel level, const std::string& line) {
      if (level == bt::LogLevel::Warning) m_warnings += line + "\n";
    });
  }
  void TearDown() override {
    bt::Log::RemoveSink(m_sink);
    if (m_old) setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    // With an error code remove_all reports a failure instead of throwing, so a leftover folder
    // cannot fail the test during clean-up.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  void Write(const std::string& text) {
    // The temporary config folder starts empty, and an ofstream does not create missing folders,
    // so the parent has to exist before the write.
    fs::create_directories(fs::path(bt::WindowPlacementPath()).parent_path());
    std::ofstream(bt::WindowPlacementPath(), std::ios::binary) << text;
  }

  std::string m_dir;
  std::optional<std::string> m_old;
  std::string m_warnings;
  int m_sink = 0;
};

TEST_F(WindowPlacementFile, LivesInTheConfigFolderAndComesBackAsSaved) {
  EXPECT_EQ(bt::WindowPlacementPath(), m_dir + "/beamtown/window.cfg");
  // Each field differs from what a fresh WindowSettings is expected to hold, and x is negative, so
  // a field that was not saved or lost its sign shows up below.
  const bt::WindowPlacement saved{900, 640, true, -30, 45, true};
  ASSERT_TRUE(bt::SaveWindowPlacement(bt::WindowPlacementPath(), saved));
  // Written beside, then renamed: nothing else is left in the folder.
  int files = 0;
  // Each regular file adds 1, so a temporary file left beside window.cfg would make the count 2.
  for (const auto& entry : fs::directory_iterator(m_dir + "/beamtown")) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);

  bt::WindowSettings settings;
  // The last argument says whether the caller asked for a size. With false the size and the
  // fullscreen state come from the file too.
  ASSERT_TRUE(bt::RestoreWindowPlacement(bt::WindowPlacementPath(), settings, false));
  EXPECT_EQ(settings.width, 900);
  EXPECT_EQ(settings.height, 640);
  EXPECT_TRUE(settings.hasPosition);
  EXPECT_EQ(settings.x, -30);
  EXPECT_EQ(settings.y, 45);
  EXPECT_TRUE(settings.fullscreen);

  // A second exit replaces the file.
  ASSERT_TRUE(bt::SaveWindowPlacement(bt::WindowPlacementPath(), {720, 1280, false, 0, 0, false}));
  std::string why;
  std::ifstream in(bt::WindowPlacementPath());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second placement has no position and is not fullscreen, so anything left from the first
  // save would break the comparison of the whole struct.
  EXPECT_EQ(bt::ParseWindowPlacement(text, &why), (bt::WindowPlacement{720, 1280, false, 0, 0, false}));
  EXPECT_EQ(m_warnings, "");
}

TEST_F(WindowPlacementFile, AnAskedForSizeWinsAndKeepsOnlyThePlace) {
  // The file disagrees with the request in size and in fullscreen, so the checks can tell which
  // source each setting came from: 720x1280 from the caller, x=10 from the file.
  Write("width=900\nheight=640\nx=10\ny=20\nfullscreen=1\n");
  bt::WindowSettings settings;
  settings.width = 720;
  settings.height = 1280;
  bt::LogCapture log;
  ASSERT_TRUE(bt::RestoreWindowPlacement(bt::WindowPlacementPath(), settings, true));
  EXPECT_TRUE(log.Contains("window: 720x1280 as asked, placed as it was left")) << "says what is used";
  EXPECT_FALSE(log.Contains("900x640"));
  EXPECT_EQ(settings.width, 720);
  EXPECT_EQ(settings.height, 1280);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_TRUE(settings.hasPosition);
  EXPECT_EQ(settings.x, 10);
}

TEST_F(WindowPlacementFile, NoFileChangesNothingSilently) {
  bt::WindowSettings settings;
  // A missing file is the normal first start: the result is false as for a damaged file, but no
  // warning is logged.
  EXPECT_FALSE(bt::RestoreWindowPlacement(bt::WindowPlacementPath(), settings, false));
  EXPECT_EQ(settings.width, 1280);
  EXPECT_FALSE(settings.hasPosition);
  EXPECT_EQ(m_warnings, "");
}

// Something else in the file's place (a link to a device, a FIFO, a folder) was read without
// end or waited on forever; it is refused at once, and the window opens as asked.
TEST_F(WindowPlacementFile, ASpecialFileInItsPlaceIsIgnoredWithALogLine) {
  const std::string path = bt::WindowPlacementPath();
  fs::create_directories(fs::path(path).parent_path());
  const std::function<void()> makes[] = {
      [&] { fs::create_symlink("/dev/zero", path); },
      [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
      [&] { fs::create_directory(path); },
  };
  // The path must be free before each maker runs, so the loop ends by removing what it made. For
  // the symbolic link, remove deletes the link and leaves its target alone.
  for (const auto& make : makes) {
    make();
    m_warnings.clear();
    bt::WindowSettings settings;
    EXPECT_FALSE(bt::RestoreWindowPlacement(path, settings, false));
    EXPECT_EQ(settings.width, 1280);
    EXPECT_NE(m_warnings.find("not a regular file"), std::string::npos) << m_warnings;
    fs::remove(path);
  }
}

struct DamagedCase {
  const char* name;
  const char* text;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in messages,
// rather than the struct's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter without a second ::testing::Test base, which
// WindowPlacementFile already brings.
class DamagedWindowPlacement : public WindowPlacementFile, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedWindowPlacement, IsIgnoredWithALogLine) {
  Write(GetParam().text);
  bt::WindowSettings settings;
  EXPECT_FALSE(bt::RestoreWindowPlacement(bt::WindowPlacementPath(), settings, false));
  // The defaults must survive whole. "FarAway" has a usable 900x640 next to its bad x, yet the
  // width stays 1280, so nothing may be applied until the entire text is accepted.
  EXPECT_EQ(settings.width, 1280);
  EXPECT_EQ(settings.height, 720);
  EXPECT_FALSE(settings.hasPosition);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_NE(m_warnings.find("damaged window settings " + bt::WindowPlacementPath()), std::string::npos) << m_warnings;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedWindowPlacement,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Binary", "\x01\x02\xff\xfe"},
                      DamagedCase{"Cut", "width=900\nhei"}, DamagedCase{"NoSize", "x=10\ny=10\n"},
                      DamagedCase{"Tiny", "width=10\nheight=640\n"}, DamagedCase{"Huge", "width=900\nheight=99999\n"},
                      DamagedCase{"NotANumber", "width=9OO\nheight=640\n"},
                      DamagedCase{"Fraction", "width=900.5\nheight=640\n"},
                      DamagedCase{"OnlyX", "width=900\nheight=640\nx=5\n"},
                      DamagedCase{"FarAway", "width=900\nheight=640\nx=99999999\ny=0\n"},
                      DamagedCase{"FullscreenTwo", "width=900\nheight=640\nfullscreen=2\n"},
                      DamagedCase{"Twice", "width=900\nwidth=800\nheight=640\n"},
                      DamagedCase{"Stranger", "width=900\nheight=640\ncolour=red\n"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
