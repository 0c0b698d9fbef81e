/*
 * Checks the store's skin catalogue in two ways: as JSON read through the assets service, and as a
 * small one built in memory. Loading must give either a database or fault text that points at the
 * bad entry. The in-memory tests open skins by name and follow the effects into price, gem reward,
 * saved preferences and analytics. Saving and reporting need the settings behaviour to be alive in
 * the scene, so most of these tests keep one there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "analytics/AnaliticsManager.h"
#include "analytics/RecordingAnalytics.h"
#include "core/CustomPrefs.h"
#include "core/PrefsScope.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace {

using Ravelin::CustomPrefs;

// Loads from the engine's default asset root, so it depends on the real data file. The size
// assertion comes first because the lines after it index all three groups.
TEST(StoreItemsDatabase, ShippedCatalogueLoads) {
  bt::Engine engine;
  DataFaults faults;
  auto db = StoreItemsDatabase::Load(engine.Service<bt::Assets>(), faults);
  ASSERT_NE(db, nullptr) << faults.Text();
  ASSERT_EQ(db->AllUfos.size(), 3u);
  EXPECT_EQ(db->AllUfos[0].OpenType, StoreUFOOpenType::inShop);
  EXPECT_EQ(db->AllUFOList.size(),
            db->AllUfos[0].StoreUfos.size() + db->AllUfos[1].StoreUfos.size() + db->AllUfos[2].StoreUfos.size());
  EXPECT_GT(db->RandomUFOPrice, 0);
}

// Writes a catalogue file into a scratch assets folder and loads it.
class CatalogueFile : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes running side by side out of each
  // other's files. The data folder has to exist first, since an ofstream creates files but not
  // directories.
  CatalogueFile() {
    root = (std::filesystem::temp_directory_path() / ("beamtown-catalogue-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(root + "/data");
    engine.Service<bt::Assets>().SetRoot(root);
  }
  ~CatalogueFile() override { std::filesystem::remove_all(root); }
  // Replaces the catalogue file, loads it and returns the fault text, empty when it loaded. The
  // stream is a temporary, so the file is flushed and closed before the loader opens it. Each call
  // overwrites the last file, so one test can try many.
  std::string Load(const std::string& json) {
    std::ofstream(root + "/data/StoreItemsDatabase.json") << json;
    DataFaults faults;
    auto db = StoreItemsDatabase::Load(engine.Service<bt::Assets>(), faults);
    // A null database and reported faults must go together: neither a silent failure nor a
    // database with faults passes.
    EXPECT_EQ(db == nullptr, !faults.Empty());
    return faults.Text();
  }
  // Takes skins as ready-made JSON joined by commas; an empty string gives a group with no skins.
  static std::string Group(const char* type, const std::string& skins) {
    return std::string(R"({"Name":"g","OpenType":")") + type + R"(","StoreUfos":[)" + skins + "]}";
  }
  static std::string Skin(const std::string& name) {
    return R"({"Name":")" + name + R"(","Template":"m_)" + name + R"(","StoreIcon":"i"})";
  }
  std::string root;
  bt::Engine engine;
};

TEST_F(CatalogueFile, FaultsNameTheEntry) {
  // Leaves the AllUfos array open, so every catalogue built on it must end with "]}".
  const std::string head = R"({"RandomUFOPrice":10,"GemsCountForReward":5,"AllUfos":[)";
  struct Case {
    std::string json;
    std::string fault;
  };
  // Each case breaks one rule and is otherwise well formed: number of groups, type by position,
  // names unique across groups, a first group that is not empty, and a known type.
  const Case cases[] = {
      {head + Group("inShop", Skin("A")) + "," + Group("inChest", Skin("B")) + "]}", "AllUfos: has 2 entries, needs at least 3"},
      {head + Group("inChest", Skin("A")) + "," + Group("inShop", Skin("B")) + "," + Group("inLevel", Skin("C")) + "]}",
       "AllUfos[0].OpenType: is inChest, this position needs inShop"},
      {head + Group("inShop", Skin("A")) + "," + Group("inChest", Skin("A")) + "," + Group("inLevel", Skin("C")) + "]}",
       "AllUfos[1].StoreUfos[0].Name: \"A\" is used twice"},
      {head + Group("inShop", "") + "," + Group("inChest", Skin("B")) + "," + Group("inLevel", Skin("C")) + "]}",
       "needs the starter skin"},
      {head + Group("inShop", Skin("A")) + "," + Group("inChest", Skin("B")) + "," + Group("inMenu", Skin("C")) + "]}",
       "AllUfos[2].OpenType: expected inShop, inChest or inLevel"},
  };
  for (const Case& c : cases) {
    std::string faults = Load(c.json);
    EXPECT_NE(faults.find("data/StoreItemsDatabase.json"), std::string::npos) << faults;
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }
  // Joins S0 to S10 with a comma before each but the first: eleven skins, one over the limit of
  // ten.
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += (i ? "," : "") + Skin("S" + std::to_string(i));
  EXPECT_NE(Load(head + Group("inShop", eleven) + "," + Group("inChest", Skin("B")) + "," +
                 Group("inLevel", Skin("C")) + "]}")
                .find("at most 10"),
            std::string::npos);
  // Only the shop group must have a skin; empty chest and level groups load without a fault.
  EXPECT_EQ(Load(head + Group("inShop", Skin("A")) + "," + Group("inChest", "") + "," + Group("inLevel", "") + "]}"),
            "");
}

// A catalogue of four shop skins S0 to S3, three chest skins C0 to C2 and two rank skins R0 and
// R1, with analytics recorded and the player settings in the scene.
class Catalogue : public ::testing::Test {
 protected:
  Catalogue() : db(MakeCatalogue(4, 3, 2)) {
    analytics = InstallRecordingAnalytics(engine);
    engine.GetScene().CreateEntity("analytics")->AddBehaviour<AnaliticsManager>();
    settings = engine.GetScene().CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(db.get());
  }
  PrefsScope prefs;
  // Declared before the engine and so destroyed after it, because the settings behaviour in the
  // scene is given a raw pointer to this database.
  std::unique_ptr<StoreItemsDatabase> db;
  bt::Engine engine;
  std::shared_ptr<AnalyticsRecord> analytics;
  Orbitra::Settings* settings;
  bt::Random random{7};
};

TEST_F(Catalogue, BaseValuesAndLookups) {
  ASSERT_EQ(db->AllUFOList.size(), 9u);
  // The flat list runs group by group: S0 to S3 take indexes 0 to 3, so index 4 is the first chest
  // skin.
  EXPECT_EQ(db->AllUFOList[4]->Name, "C0");
  EXPECT_EQ(db->_platesForBotsCount, 7);
  EXPECT_EQ(db->GetUFOByName("R1")->Name, "R1");
  // Lookup does not return null for an empty or unknown name; it falls back to the starter skin.
  EXPECT_EQ(db->GetUFOByName("")->Name, "S0");
  EXPECT_EQ(db->GetUFOByName("Retired")->Name, "S0");
  std::set<std::string> botSkins;
  // 500 draws over seven candidates make it practically certain that each one turns up, so the
  // whole set can be compared.
  for (int i = 0; i < 500; ++i) botSkins.insert(db->GetRandom(random)->Name);
  EXPECT_EQ(botSkins, (std::set<std::string>{"S0", "S1", "S2", "S3", "C0", "C1", "C2"})) << "never a rank skin";
}

TEST_F(Catalogue, OpeningSkinsRaisesThePriceAndIsSaved) {
  // The starter skin S0 is open from the beginning. With one skin open the price is 100 and the
  // reward 10; with two they are 200 and 20.
  EXPECT_EQ(db->OpenedCount(), 1);
  EXPECT_EQ(db->OpenUFOPrice(), 100);
  EXPECT_EQ(db->GemsCountForReward(), 10);
  db->OpenUFO("S2", "shop");
  EXPECT_EQ(db->OpenUFOPrice(), 200);
  EXPECT_EQ(db->GemsCountForReward(), 20);
  EXPECT_EQ(db->LastOpenedUfo()->Name, "S2");
  // One array per group in skin order: S0 and S2 open give true, false, true, false.
  EXPECT_EQ(CustomPrefs::GetString("SavedSkins"),
            R"({"OpenedStandartSkins":[true,false,true,false],"OpenedInChestSkins":[false,false,false],)"
            R"("OpenedRanksSkins":[false,false]})");
  const auto* unlock = analytics->Last("skin_unlock");
  ASSERT_NE(unlock, nullptr);
  EXPECT_EQ(std::get<std::string>(AnalyticsRecord::Param(*unlock, "skin_name")), "S2");
  EXPECT_EQ(std::get<std::string>(AnalyticsRecord::Param(*unlock, "open_type")), "shop");
}

TEST_F(Catalogue, ASkinOpenedOnceThePlayerStateHasGoneIsNeitherSavedNorReported) {
  // The settings pointer dangles after this, so the rest of the test must not use it. The event
  // count is taken after the frame, so that only events from opening the skin could change it.
  engine.GetScene().Destroy(&settings->GetEntity());
  engine.RunFrames(1);
  size_t events = analytics->product.size();
  db->OpenUFO("S2", "shop");
  EXPECT_TRUE(db->GetUFOByName("S2")->IsOpen);
  EXPECT_EQ(CustomPrefs::GetString("SavedSkins").find("[true,false,true"), std::string::npos);
  EXPECT_EQ(analytics->product.size(), events);
}

TEST_F(Catalogue, LockedSkinQueriesRunOutWhenAllAreOpen) {
  EXPECT_TRUE(db->ClosedUFOExistForChest());
  std::set<std::string> opened;
  // Ends only because each skin returned is then opened and so drops out of the next query; null
  // means none is left.
  while (StoreUFO* skin = db->GetCloseUFOForChest(random)) {
    EXPECT_FALSE(skin->IsOpen);
    opened.insert(skin->Name);
    db->OpenUFO(skin->Name, "chest");
  }
  EXPECT_EQ(opened, (std::set<std::string>{"C0", "C1", "C2"}));
  EXPECT_FALSE(db->ClosedUFOExistForChest());
  // Checked before the shop queries below, since the list holds the skins of the last group asked
  // for, open ones included.
  EXPECT_EQ(db->CurUFOList.size(), 3u) << "the last group query's skins";
  EXPECT_EQ(db->CurUFOList[0]->Name, "C0");
  EXPECT_TRUE(db->ClosedUFOExistForShop());
  EXPECT_NE(db->GetCloseUFOForShop(random), nullptr);
}

// Two rank skins exist, so two calls each open a different one and the third returns null without
// sending an event.
TEST_F(Catalogue, RankSkinIsOpenedUntilNoneIsLeft) {
  StoreUFO* first = db->OpenUFOForRank(random);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name[0], 'R');
  EXPECT_TRUE(first->IsOpen);
  EXPECT_EQ(std::get<std::string>(AnalyticsRecord::Param(*analytics->Last("skin_unlock"), "open_type")), "rank");
  StoreUFO* second = db->OpenUFOForRank(random);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->Name, first->Name);
  size_t events = analytics->product.size();
  EXPECT_EQ(db->OpenUFOForRank(random), nullptr) << "all open: nothing changes";
  EXPECT_EQ(analytics->product.size(), events);
}

TEST_F(Catalogue, OpeningANameInTwoGroupsOpensBoth) {
  // Changed in memory because the loader refuses a file with a repeated name. Opening goes by name
  // through all groups and does not stop at the first match.
  db->AllUfos[1].StoreUfos[2].Name = "S3";  // authored twice by mistake
  db->OpenUFO("S3", "chest");
  EXPECT_TRUE(db->AllUfos[0].StoreUfos[3].IsOpen);
  EXPECT_TRUE(db->AllUfos[1].StoreUfos[2].IsOpen);
}

TEST(StoreItemsDatabase, ShopPageOfTheSelectedSkin) {
  auto db = MakeCatalogue(12, 3, 2);
  // A shop page holds ten skins, so twelve take pages 0 and 1: S9 is on page 0 and S10 on page 1.
  // The chest and rank groups follow as pages 2 and 3, and an unknown name gives 4, one past the
  // last.
  const std::pair<const char*, int> cases[] = {{"S0", 0}, {"S9", 0}, {"S10", 1}, {"S11", 1},
                                               {"C0", 2}, {"R1", 3}, {"unknown", 4}};
  for (auto [name, page] : cases) EXPECT_EQ(db->PlayerPageForShop(name), page) << name;
}

TEST(StoreItemsDatabase, SortOrdersGroupsAndKeepsTheFlatList) {
  auto db = MakeCatalogue(1, 2, 3);
  // A higher index moves the shop group from first to last. Positions in AllUfos change with the
  // sort, and the flat list then begins with the chest skin C0.
  db->AllUfos[0].IndexForSort = 5;
  db->SortAllUfosList();
  EXPECT_EQ(db->AllUfos[0].OpenType, StoreUFOOpenType::inChest);
  EXPECT_EQ(db->AllUfos[2].OpenType, StoreUFOOpenType::inShop);
  EXPECT_EQ(db->AllUFOList.front()->Name, "C0");
}

}  // namespace
