/*
 * Checks that asset reads return file contents, fail with a message that names the path, and
 * accept nothing but plain relative paths below the root. The tests build a throwaway folder tree
 * in the system's temp directory, point the engine's asset service at it with SetRoot, and delete
 * it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Assets.h"

namespace {

namespace fs = std::filesystem;

TEST(Assets, ReadsFilesAndRefusesWhatIsNotOne) {
  fs::path root = fs::temp_directory_path() / "beamtown-assets-read-test";
  // Clears what an interrupted earlier run may have left behind.
  fs::remove_all(root);
  // A directory with a file's name, which must count as missing.
  fs::create_directories(root / "data" / "Folder.json");
  std::ofstream(root / "data" / "Empty.json").close();
  std::ofstream(root / "data" / "Text.json") << "{\"a\": 1}";
  bt::Engine engine;
  auto& assets = engine.Service<bt::Assets>();
  assets.SetRoot(root.string());

  EXPECT_EQ(assets.ReadText("data/Text.json"), std::optional<std::string>("{\"a\": 1}"));
  // An empty file is a successful read of "", distinct from the nullopt of a failed one.
  EXPECT_EQ(assets.ReadText("data/Empty.json"), std::optional<std::string>(""));
  for (const char* missing : {"data/Folder.json", "data/Missing.json"}) {
    std::string error;
    EXPECT_EQ(assets.ReadText(missing, &error), std::nullopt) << missing;
    EXPECT_NE(error.find(missing), std::string::npos) << error;
  }
  fs::remove_all(root);
}

TEST(Assets, ReadsStayInsideTheAssetsFolder) {
  // The explicit length keeps the characters after the embedded NUL. Without it the string would
  // end at "sounds/a", which is an acceptable path.
  const std::string nul("sounds/a\0.txt", 14);
  struct Case {
    std::string path;
    bool inside;
  };
  const Case cases[] = {
      {"data/Text.json", true},  {"icons/skins/lime.png", true}, {"a", true},
      {"../outside.txt", false}, {"data/../../outside.txt", false}, {"/etc/hostname", false},
      {"data//Text.json", false}, {"./data/Text.json", false},     {"data\\Text.json", false},
      {nul, false},              {"", false},                      {"data/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(bt::Assets::IsInside(c.path), c.inside) << c.path;

  // A readable file beside the root is refused through every way in.
  fs::path base = fs::temp_directory_path() / "beamtown-assets-inside-test";
  fs::remove_all(base);
  fs::create_directories(base / "root" / "data");
  std::ofstream(base / "outside.txt") << "secret";
  bt::Engine engine;
  auto& assets = engine.Service<bt::Assets>();
  assets.SetRoot((base / "root").string());
  std::string error;
  EXPECT_EQ(assets.ReadText("../outside.txt", &error), std::nullopt);
  EXPECT_NE(error.find("not a path inside the assets folder"), std::string::npos) << error;
  // An absolute path to a file that exists, so the refusal cannot be put down to a missing file.
  EXPECT_EQ(assets.ReadText((base / "outside.txt").string()), std::nullopt);
  EXPECT_FALSE(assets.Exists("data/../../outside.txt"));
  EXPECT_TRUE(assets.List("..").empty());
  fs::remove_all(base);
}

}  // namespace
