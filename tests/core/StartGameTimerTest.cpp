/*
 * Runs the start countdown in fixed frames and compares the number and the lit lamp after each one
 * with a full expected sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StartGameTimer.h"
#include "platform/core/Engine.h"

namespace {

TEST(StartGameTimer, CountsDownWithTheLamps) {
  bt::Engine engine;
  bt::Entity* root = engine.GetScene().CreateEntity("countdown");
  // The root stays inactive until the duration and lamps are set, so the timer never becomes
  // active half configured.
  root->SetActive(false);
  auto* text = engine.GetScene().CreateEntity("number", root)->AddBehaviour<bt::Text>("5");
  auto* timer = root->AddBehaviour<Orbitra::StartGameTimer>();
  timer->TimeForStart = 3.5f;
  for (bt::Ref<bt::UIImage>* lamp : {&timer->Lights.Red, &timer->Lights.Yellow, &timer->Lights.Green})
    *lamp = engine.GetScene().CreateEntity("lamp", root)->AddBehaviour<bt::UIImage>();
  root->SetActive(true);
  EXPECT_FALSE(timer->Lights.Red->Enabled());
  EXPECT_FALSE(timer->Lights.Green->Enabled());

  // What the display shows after each frame of 0.25 s: 0.325 counts per frame.
  auto lamps = [&] {
    return std::string(timer->Lights.Red->Enabled() ? "R" : "") + (timer->Lights.Yellow->Enabled() ? "Y" : "") +
           (timer->Lights.Green->Enabled() ? "G" : "");
  };
  std::vector<std::string> shown;
  for (int i = 0; i < 14; ++i) {
    engine.Frame(0.25f);
    shown.push_back(text->GetText() + ":" + lamps());
  }
  // Fractions are cut off: 3.5 - 0.325 = 3.175 shows 3, and the next frame's 2.85 shows 2. The
  // eighth frame leaves 0.9, which shows GO! instead of 0.
  EXPECT_EQ(shown, (std::vector<std::string>{"3:R", "2:Y", "2:Y", "2:Y", "1:Y", "1:Y", "1:Y", "GO!:G", "GO!:G",
                                              "GO!:G", "GO!:G", "GO!:G", "GO!:G", "GO!:G"}));
  // The time keeps falling after GO!, but the whole number _t stays at 0.
  EXPECT_LT(timer->TimeForStart, 0.0f);
  EXPECT_EQ(timer->_t, 0);
}

}  // namespace
