#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "ui/AutoTranslate.h"
#include "ui/Localization.h"

namespace {

class AutoTranslateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Filled by hand, so no table has to be loaded. A leads to B and B to C, which makes a second
    // lookup visible.
    Localization::CurrentDictionary = {{"PLAY", "ИГРАТЬ"}, {"SHOP", "МАГАЗИН"}, {"A", "B"}, {"B", "C"}};
    // The hub must exist before UpdateUI is called, since that goes through
    // EventManager::Instance().
    engine.GetScene().CreateEntity("hub")->AddBehaviour<EventManager>();
  }
  void TearDown() override { Localization::CurrentDictionary.clear(); }
  // The flag is set inside the template's callback, before the label's first frame. That frame is
  // run here, so the returned label has already been translated once. The scene owns it.
  bt::Text* Label(const std::string& text, bool needUpdate) {
    bt::Text* label = nullptr;
    engine.GetScene().Instantiate(bt::Template{"label", [&](bt::Entity& e) {
                                                 label = e.AddBehaviour<bt::Text>(text);
                                                 e.AddBehaviour<AutoTranslate>()->_needUpdate = needUpdate;
                                               }});
    engine.RunFrames(1);
    return label;
  }
  void UpdateUI() { EventManager::Instance()->OnUpdateUIAction.Raise(); }
  bt::Engine engine;
};

TEST_F(AutoTranslateFixture, TranslatesWhenFirstStartedAndFitsTheLabel) {
  bt::Text* label = Label("PLAY", false);
  EXPECT_EQ(label->GetText(), "ИГРАТЬ");
  EXPECT_TRUE(label->BestFit());
}

TEST_F(AutoTranslateFixture, UntranslatedTextIsLeftAsItIs) {
  // There is no entry for this text, so neither the start nor the update may blank or change it,
  // even with updates switched on.
  bt::Text* label = Label("+250", true);
  EXPECT_EQ(label->GetText(), "+250");
  UpdateUI();
  EXPECT_EQ(label->GetText(), "+250");
}

struct UpdateCase {
  bool needUpdate;
  const char* start;
  const char* setByCode;  // written into the label after it started (nullptr: untouched)
  const char* afterUpdate;
};

// The fixture already derives from Test, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TranslatesAgain : public AutoTranslateFixture, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(TranslatesAgain, OnUIUpdateOnlyWhenAskedTo) {
  const UpdateCase& c = GetParam();
  bt::Text* label = Label(c.start, c.needUpdate);
  // Stands for game code writing a new key into a running label. In the first case PLAY has become
  // ИГРАТЬ, is replaced by SHOP, and the update turns that into МАГАЗИН.
  if (c.setByCode) label->SetText(c.setByCode);
  UpdateUI();
  EXPECT_EQ(label->GetText(), c.afterUpdate);
}

INSTANTIATE_TEST_SUITE_P(Table, TranslatesAgain,
                         ::testing::Values(UpdateCase{true, "PLAY", "SHOP", "МАГАЗИН"},
                                           UpdateCase{false, "PLAY", "SHOP", "SHOP"},
                                           // the translation is itself a key, and is looked up in turn
                                           UpdateCase{true, "A", nullptr, "C"},
                                           UpdateCase{false, "A", nullptr, "B"}));

// After a change of language a label shows its English text in the new one, also one that was
// translated again on a UI update and one whose text code set since.
TEST_F(AutoTranslateFixture, RelocalizeTranslatesTheEnglishTextIntoTheNewLanguage) {
  bt::Text* play = Label("PLAY", false);
  bt::Text* chained = Label("A", true);
  bt::Text* set = Label("PLAY", true);
  UpdateUI();
  set->SetText("SHOP");
  Localization::CurrentDictionary = {{"PLAY", "SPIELEN"}, {"SHOP", "SHOP DE"}, {"A", "A DE"}};
  for (bt::Text* label : {play, chained, set}) label->GetEntity().GetBehaviour<AutoTranslate>()->Relocalize();
  EXPECT_EQ(play->GetText(), "SPIELEN");
  EXPECT_EQ(chained->GetText(), "A DE");
  EXPECT_EQ(set->GetText(), "SHOP DE");
}

TEST_F(AutoTranslateFixture, DestroyedAndTextlessLabelsDoNotDisturbTheOthers) {
  bt::Text* gone = Label("PLAY", true);
  bt::Text* kept = Label("PLAY", true);
  // A translator on an entity without a Text: the update must pass over it.
  engine.GetScene().CreateEntity("bare")->AddBehaviour<AutoTranslate>()->_needUpdate = true;
  engine.GetScene().Destroy(&gone->GetEntity());
  // Lets the destruction take effect and the bare translator start before the event is raised.
  engine.RunFrames(1);
  // A fresh key shows that the update still reaches this label, which its earlier translation
  // could not prove.
  kept->SetText("SHOP");
  UpdateUI();
  EXPECT_EQ(kept->GetText(), "МАГАЗИН");
}

}  // namespace
