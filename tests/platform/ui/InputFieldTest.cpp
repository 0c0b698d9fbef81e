/*
 * Drives a text field with taps and fed keystrokes and checks its text, its label and its
 * end-of-edit event. A tap on the widget gives it focus, FeedText and FeedBackspace on `ui` change
 * the text, and a press elsewhere or FeedSubmit ends the edit, which appends the final text to
 * `ended`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

class InputFieldTest : public UIFixture {
 protected:
  InputFieldTest() {
    bt::Entity* e = Widget("Name", {500, 500}, {300, 60});
    e->AddBehaviour<bt::UIImage>();
    field = e->AddBehaviour<bt::InputField>();
    label = Widget("Text", {150, 30}, {300, 60}, e)->AddBehaviour<bt::Text>();
    field->SetTextComponent(label);
    field->SetText("Player");
    field->OnEndEdit.AddListener(this, [this](const std::string& t) { ended.push_back(t); });
  }
  bt::InputField* field = nullptr;
  bt::Text* label = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesTypingEditsAndAPressElsewhereEndsOnce) {
  bt::UISystem::Tap(engine, {500, 500});
  ASSERT_TRUE(field->IsFocused());
  ui.FeedBackspace();
  ui.FeedText("é!");
  EXPECT_EQ(field->GetText(), "Playeé!");
  EXPECT_EQ(label->GetText(), "Playeé!");
  EXPECT_TRUE(ended.empty());
  bt::UISystem::Tap(engine, {50, 50});
  // The focus is already gone by this second press outside, so it must not add another entry to
  // `ended`.
  bt::UISystem::Tap(engine, {60, 60});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Playeé!"}));
}

TEST_F(InputFieldTest, SubmitEndsTheEditAndTheLimitCountsCharacters) {
  field->SetCharacterLimit(8);
  bt::UISystem::Tap(engine, {500, 500});
  // "Player" has six characters, so a limit of eight leaves room for two more. Counted in UTF-8
  // bytes, only one é would fit.
  ui.FeedText("ééé");
  EXPECT_EQ(field->GetText(), "Playeréé");
  ui.FeedSubmit();
  EXPECT_EQ(ended, (std::vector<std::string>{"Playeréé"}));
  ui.FeedText("x");
  EXPECT_EQ(field->GetText(), "Playeréé") << "typing without focus changes nothing";
}

}  // namespace
