#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Assets.h"

namespace {

namespace fs = std::filesystem;

TEST(Assets, ReadsFilesAndRefusesWhatIsNotOne) {
  fs::path root = fs::temp_directory_path() / "beamtown-assets-read-test";
  fs::remove_all(root);
  fs::create_directories(root / "data" / "Folder.json");
  std::ofstream(root / "data" / "Empty.json").close();
  std::ofstream(root / "data" / "Text.json") << "{\"a\": 1}";
  bt::Engine engine;
  auto& assets = engine.Service<bt::Assets>();
  assets.SetRoot(root.string());

  EXPECT_EQ(assets.ReadText("data/Text.json"), std::optional<std::string>("{\"a\": 1}"));
  EXPECT_EQ(assets.ReadText("data/Empty.json"), std::optional<std::string>(""));
  for (const char* missing : {"data/Folder.json", "data/Missing.json"}) {
    std::string error;
    EXPECT_EQ(assets.ReadText(missing, &error), std::nullopt) << missing;
    EXPECT_NE(error.find(missing), std::string::npos) << error;
  }
  fs::remove_all(root);
}

}  // namespace
