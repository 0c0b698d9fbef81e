/*
 * Drives a text field as a player would: a tap gives it focus, fed text and backspaces edit it,
 * and a submit or a tap elsewhere ends the edit. The fixture's field starts as "Player", copies
 * its text to a label and appends the final text to `ended` when an edit ends, so that list shows
 * both what was reported and how often. Typed text goes through the UI system, which passes it on
 * only while the field has focus; hence the tap before typing.
 */
#include <gtest/gtest.h>

#include <ostream>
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
  // A field still focused ends its edit when the engine tears it down: while `ended` is here.
  ~InputFieldTest() override { field->EndEdit(); }
  bt::InputField* field = nullptr;
  bt::Text* label = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesTypingEditsAndAPressElsewhereEndsOnce) {
  bt::UISystem::Tap(engine, {500, 500});
  ASSERT_TRUE(field->IsFocused());
  ui.FeedBackspace();
  // The backspace took the "r", leaving "Playe". The two-byte "é" goes in whole, and the label
  // follows at once, before the edit has ended.
  ui.FeedText("é!");
  EXPECT_EQ(field->GetText(), "Playeé!");
  EXPECT_EQ(label->GetText(), "Playeé!");
  EXPECT_TRUE(ended.empty());
  bt::UISystem::Tap(engine, {50, 50});
  // A second tap outside, with the focus already gone, must not report the edit again; `ended`
  // would then hold two entries.
  bt::UISystem::Tap(engine, {60, 60});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Playeé!"}));
}

TEST_F(InputFieldTest, SubmitEndsTheEditAndTheLimitCountsCharacters) {
  field->SetCharacterLimit(8);
  bt::UISystem::Tap(engine, {500, 500});
  // Six characters are there and the limit is 8, so two of the three fit. Counted in bytes,
  // "Player" plus one "é" would already make 8, and the second would be refused.
  ui.FeedText("ééé");
  EXPECT_EQ(field->GetText(), "Playeréé");
  ui.FeedSubmit();
  EXPECT_EQ(ended, (std::vector<std::string>{"Playeréé"}));
  ui.FeedText("x");
  EXPECT_EQ(field->GetText(), "Playeréé") << "typing without focus changes nothing";
}

// Typed bytes that are not UTF-8 are refused; the valid ones around them are kept.
struct TypedCase {
  const char* what;
  std::string typed;
  std::string kept;
};
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.what; }

class TypedBytes : public InputFieldTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedBytes, OnlyValidUtf8GetsIn) {
  bt::UISystem::Tap(engine, {500, 500});
  field->SetText("");
  ui.FeedText(GetParam().typed);
  EXPECT_EQ(field->GetText(), GetParam().kept) << GetParam().what;
}

// Some literals are split before a letter because a hex escape takes in every hex digit that
// follows: joined up, the "b" after \xBF would become part of the escape.
INSTANTIATE_TEST_SUITE_P(Cases, TypedBytes,
                         ::testing::Values(TypedCase{"StrayContinuations", "a\x80\xBF" "b", "ab"},
                                           TypedCase{"CutSequence", "a\xC3", "a"},
                                           TypedCase{"Overlong", "\xC0\xAF" "a", "a"},
                                           TypedCase{"Surrogate", "\xED\xA0\x80" "a", "a"},
                                           TypedCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80" "a", "a"},
                                           TypedCase{"Valid", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9B\xB8",
                                                     "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9B\xB8"}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.what); });

TEST_F(InputFieldTest, StrayBytesDoNotGetPastTheLimit) {
  field->SetCharacterLimit(5);
  field->SetText("");
  bt::UISystem::Tap(engine, {500, 500});
  // The stray bytes must neither get in nor use up the limit: "abc" and "de" fill the five places,
  // and "f" is the sixth character and is dropped.
  ui.FeedText("abc" + std::string(10000, '\x80') + "de" + std::string(12, '\xBF') + "f");
  EXPECT_EQ(field->GetText(), "abcde");
  ui.FeedBackspace();
  EXPECT_EQ(field->GetText(), "abcd") << "one Backspace, one character";
}

}  // namespace
