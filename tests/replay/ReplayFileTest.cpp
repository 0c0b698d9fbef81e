// The replay file: what is written reads back the same, and a file that is not a whole replay
// of this format is refused with a message that says so.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "replay/ReplayCompare.h"
#include "replay/ReplayFile.h"

namespace {

// Fills the fields with distinct, awkward values so that one lost, swapped or narrowed in the file
// shows up: a seed using the high bits of 64, a negative UTC offset, and a store holding an int, a
// float and a string. Three flags stay unset to catch flags that get mixed up.
ReplayFile Sample() {
  ReplayFile r;
  r.simulationVersion = 7;
  r.gameVersion = "1.2.3";
  r.seed = 0xFFFF'FFFF'0000'0007ull;
  r.mapLevel = 3;
  r.rounds = 2;
  r.autoplay = true;
  r.emitAtEnd = true;
  r.clockTicks = 638'000'000'000'000'000;
  r.utcOffset = -18000;
  r.culture = "ru-RU";
  r.settings = {{"ads_load_period", "10"}, {"internet_reachable", "no"}};
  r.store = {{"Gems", 67}, {"Volume", 0.25f}, {"SavedSkins", std::string("{\"a\":[true]}")}};
  // NaN never equals itself, so this frame's saucer position is checked with isnan and not by
  // comparison.
  ReplayFrame first{1.0f / 60.0f, {{ReplayEvent::Kind::ScreenSize, 0, {1280, 720}}, {ReplayEvent::Kind::PointerDown, 7, {640.5f, 80}}}, {NAN, NAN, NAN}};
  ReplayFrame second{0.021f, {{ReplayEvent::Kind::KeyDown, 5, {}}, {ReplayEvent::Kind::Stick, 0, {-0.5f, 1}}, {ReplayEvent::Kind::Focus, 0, {}}}, {1.5f, 9, -3}};
  r.frames = {first, second};
  r.lines = {R"({"seed":7,"score":1})", R"({"seed":7,"score":2})"};
  return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const ReplayFile in = Sample();
  std::string error;
  auto out = ReplayCodec::Decode(ReplayCodec::Encode(in), &error);
  ASSERT_TRUE(out) << error;
  EXPECT_EQ(out->simulationVersion, in.simulationVersion);
  EXPECT_EQ(out->gameVersion, in.gameVersion);
  EXPECT_EQ(out->seed, in.seed);
  EXPECT_EQ(out->mapLevel, 3);
  EXPECT_EQ(out->rounds, 2);
  EXPECT_TRUE(out->autoplay && out->emitAtEnd);
  EXPECT_FALSE(out->unattended || out->adTest || out->watchAd);
  EXPECT_EQ(out->clockTicks, in.clockTicks);
  EXPECT_EQ(out->utcOffset, -18000);
  EXPECT_EQ(out->culture, "ru-RU");
  EXPECT_EQ(out->settings, in.settings);
  EXPECT_EQ(out->store, in.store);
  ASSERT_EQ(out->frames.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // Compared exactly, not nearly: a frame time that came back slightly different would add up
    // over a replay.
    EXPECT_EQ(out->frames[i].dt, in.frames[i].dt);
    EXPECT_EQ(out->frames[i].events, in.frames[i].events);
  }
  EXPECT_TRUE(std::isnan(out->frames[0].saucer.x));
  EXPECT_EQ(out->frames[1].saucer.y, 9.0f);
  EXPECT_EQ(out->lines, in.lines);
}

// One file that must be refused. The bytes are a std::string because they can hold zeros, and the
// last field is a fragment the error message must contain.
struct Refusal {
  const char* name;
  std::string bytes;
  std::string says;
};

std::vector<Refusal> Refusals() {
  const std::string good = ReplayCodec::Encode(Sample());
  std::string flipped = good;
  // Flips a single bit in the middle byte. The length is unchanged, so only a check over the
  // contents can notice it.
  flipped[good.size() / 2] ^= 0x10;
  std::string newer = good;
  // The version sits right after the 8-byte mark that opens the file. The contents check is not
  // redone for this edit, so the version must be tested first, or the message would speak of
  // damage.
  newer[8] = ReplayFile::kVersion + 1;
  std::string older = good;
  older[8] = 1;
  // Well formed and checksummed, but holding an event of a kind this build does not know.
  ReplayFile odd = Sample();
  odd.frames[1].events[0].kind = static_cast<ReplayEvent::Kind>(9);
  // A result line nested 60,000 deep took the comparison's recursion past the stack.
  ReplayFile huge = Sample();
  // The codec writes this file itself, so it is intact and only the range check on the value can
  // refuse it. The message counts frames from 1, so frames[0] is "frame 1".
  huge.frames[0].events[0].value = {2.2e20f, 720};
  ReplayFile deep = Sample();
  deep.lines[1] = std::string(60000, '[') + std::string(60000, ']');
  return {
      {"Empty", "", "not a Beamtown replay"},
      {"Foreign", "\x89PNG\r\n\x1a\n" + good.substr(8), "not a Beamtown replay"},
      {"HeaderOnly", good.substr(0, 12), "truncated"},
      {"CutShort", good.substr(0, good.size() - 9), "damaged or truncated"},
      {"OneByteChanged", flipped, "damaged or truncated"},
      {"NewerFormat", newer, "format version " + std::to_string(ReplayFile::kVersion + 1)},
      {"OlderFormat", older, "recorded by an older build, whose steering"},
      {"UnknownEvent", ReplayCodec::Encode(odd), "unknown kind 9"},
      {"HugeScreen", ReplayCodec::Encode(huge), "frame 1 holds a screen size outside 0..65536 pixels"},
      {"DeeplyNestedLine", ReplayCodec::Encode(deep), "result line 2 nests deeper than 64 levels"},
  };
}

class ReplayFileRefuses : public testing::TestWithParam<Refusal> {};

// A refusal must both return nothing and say why; a wrong reason fails just as an accepted file
// does.
TEST_P(ReplayFileRefuses, WithAMessageSayingWhy) {
  std::string error;
  EXPECT_FALSE(ReplayCodec::Decode(GetParam().bytes, &error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// Refusals() is called while the tests are being registered, before any test body runs, so it must
// not depend on a fixture.
INSTANTIATE_TEST_SUITE_P(ReplayFiles, ReplayFileRefuses, testing::ValuesIn(Refusals()),
                         [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST(ReplayCompare, NamesTheFirstDifferingFieldAndLeavesOutTheWallClock) {
  // An empty field means that no difference is expected; otherwise it is the path to the first
  // one.
  struct Case {
    const char* recorded;
    const char* replayed;
    const char* field;
  };
  // The order of fields decides which difference is named: score and kills both differ in the
  // second case, and score comes first. Paths join names with dots and list positions from 0, so
  // the second bot's score is "bots[1].score". An entry present on one side only counts as a
  // difference too.
  const Case cases[] = {
      {R"({"seed":1,"score":5})", R"({"seed":1,"score":5})", ""},
      {R"({"seed":1,"score":5,"kills":1})", R"({"seed":1,"score":6,"kills":2})", "score"},
      {R"({"abducted":{"tree":3,"car":1}})", R"({"abducted":{"tree":3,"car":2}})", "abducted.car"},
      {R"({"bots":[{"score":1},{"score":2}]})", R"({"bots":[{"score":1},{"score":3}]})", "bots[1].score"},
      {R"({"ui":["menu","game"]})", R"({"ui":["menu"]})", "ui[1]"},
      {R"({"seed":1})", R"({"seed":1,"gems":4})", "gems"},
      {R"({"seed":1,"wall_time":0.5})", R"({"seed":1,"wall_time":0.7})", ""},
      {"not json", "not json either", "(the whole line)"},
      // Deeper than a result line may nest: compared as text, never walked.
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[2]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       "(the whole line)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplayCompare::FirstDifference(c.recorded, c.replayed).field, c.field) << c.recorded << " / " << c.replayed;
  const std::string deep = std::string(60000, '[') + std::string(60000, ']');
  EXPECT_EQ(ReplayCompare::FirstDifference(deep, deep).field, "") << "equal text is equal at any depth";
}

TEST(ReplayCompare, NestingDepthCountsBracketsOutsideStrings) {
  struct Case {
    const char* json;
    size_t depth;
  };
  // The fourth text is 1 deep, because brackets inside a string do not count and the escaped quote
  // does not end it. In the last, the three stray closing brackets must not take the depth below
  // zero, or the opening one after them would count for nothing.
  const Case cases[] = {{"1", 0}, {"[]", 1}, {R"({"a":[{"b":[]}]})", 4}, {R"({"a":"[[[[\"]]"})", 1}, {"]]][", 1}};
  for (const Case& c : cases) EXPECT_EQ(ReplayCompare::NestingDepth(c.json), c.depth) << c.json;
}

}  // namespace
