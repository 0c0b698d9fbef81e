// Files the game reads from outside its assets (settings, the window's place, certificates,
// replays): only a regular file, and only up to its limit. A device, a FIFO or a folder in the
// file's place is refused at once with the reason, never read without end or waited on.
#include "platform/assets/Files.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SpecialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "beamtown-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  std::string At(const std::string& name) const { return m_dir + "/" + name; }

  std::string m_dir;
};

TEST_F(SpecialFiles, OnlyARegularFileWithinTheLimitIsRead) {
  std::ofstream(At("small.cfg")) << "a = 1\n";
  std::ofstream(At("large.cfg")) << std::string(2048, 'x');
  fs::create_directory(At("folder"));
  ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", At("zero-link"));
  fs::create_symlink(At("small.cfg"), At("good-link"));

  struct Case {
    const char* name;
    std::string path;
    const char* refusal;  // "" when the file is read
  };
  const Case cases[] = {
      {"RegularFile", At("small.cfg"), ""},
      {"LinkToARegularFile", At("good-link"), ""},
      {"Missing", At("none.cfg"), "no such file"},
      {"Folder", At("folder"), "not a regular file"},
      {"Fifo", At("fifo"), "not a regular file"},
      {"Device", "/dev/zero", "not a regular file"},
      {"LinkToADevice", At("zero-link"), "not a regular file"},
      {"PastTheLimit", At("large.cfg"), "larger than 1024 bytes"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto bytes = bt::ReadFileBytes(c.path, &error, 1024);
    if (*c.refusal == '\0') {
      ASSERT_TRUE(bytes) << c.name << ": " << error;
      EXPECT_EQ(*bytes, "a = 1\n") << c.name;
    } else {
      EXPECT_FALSE(bytes) << c.name;
      EXPECT_NE(error.find(c.path), std::string::npos) << c.name << ": " << error;
      EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
    }
  }
}

}  // namespace
