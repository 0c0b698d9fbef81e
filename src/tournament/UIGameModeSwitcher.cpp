/*
 * Runs the switch between normal and hard mode and builds its widgets. A press stores the wanted
 * mode, then asks PlaysHard which mode the game really plays, and the animator follows that answer
 * and not the press. Where the two differ, a timed note takes the caption's place. Build fills the
 * references only after adding the behaviour, so the methods have to cope with null ones.
 */
#include "tournament/UIGameModeSwitcher.h"

#include <string>
#include <vector>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"

void UIGameModeSwitcher::OnStart() {
  OnEnable();  // the first enable came before the references were set
  if (button && !m_bound) {
    // A press asks for the opposite of what the animator shows now; m_bound keeps a repeated start
    // from adding a second listener.
    button->OnClick.AddListener(this, [this] { Click(!(animator && animator->GetBool("IsHard"))); });
    m_bound = true;
  }
}

bool UIGameModeSwitcher::PlaysHard() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  // Mode 1 is hard, the same value Click stores; without settings the game counts as normal.
  return settings && settings->GameMode() == 1;
}

void UIGameModeSwitcher::OnEnable() {
  if (animator) animator->SetBool("IsHard", PlaysHard());
  // Each enable starts with the caption, even if a note was showing before.
  ShowNote(false);
}

bool UIGameModeSwitcher::NoteShown() const { return note && note->ActiveSelf(); }

void UIGameModeSwitcher::ShowNote(bool shown) {
  if (note) note->SetActive(shown);
  if (caption) caption->SetActive(!shown);
}

bt::Routine UIGameModeSwitcher::NoteFor() {
  ShowNote(true);
  // Waits in real time, so a paused game does not hold the note on screen.
  co_await bt::WaitSecondsRealtime{noteSeconds};
  ShowNote(false);
}

// The switch shows the mode the game plays, which the player state decides: a press stores the
// choice, but while the game plays hard whatever is stored, the switch stays on.
void UIGameModeSwitcher::Click(bool isHard) {
  // Stored before PlaysHard is asked, so that its answer can take the new choice into account.
  Ravelin::CustomPrefs::Set(PrefKeys::GameMode, isHard ? 1 : 0);
  if (animator) {
    animator->SetTrigger("Switch");
    animator->SetBool("IsHard", PlaysHard());
  }
  // A press that leaves the mode as it was says so: a fresh note for every press.
  if (PlaysHard() != isHard) {
    // The earlier note's routine would otherwise run out and hide the new note too soon.
    StopAllRoutines();
    StartRoutine(NoteFor());
  }
  // Raised last, so listeners find the choice stored, and also after a press that left the mode
  // unchanged.
  if (EventManager* hub = EventManager::Instance()) hub->OnGameModeChangeAction.Raise();
}

namespace GameModeSwitcherTemplate {

UIGameModeSwitcher* Build(bt::Entity* parent, bt::Vector2 anchor, bt::Vector2 position) {
  ScreenBuilder ui(parent->GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  bt::Button* track = w.AddButton(parent, "GameMode", anchor, position, {150, 80}, UIStyle::kRounded, "", UIStyle::kPanel);
  bt::Entity* e = &track->GetEntity();
  w.AddImage(e, "Fill", {0.5f, 0.5f}, {0, 0}, {142, 72}, UIStyle::kRounded, UIStyle::kPanelLight)->SetRaycastTarget(false);
  w.AddImage(e, "Knob", {0.5f, 0.5f}, {0, 0}, {64, 64}, "icons/ui/circle", UIStyle::kText)->SetRaycastTarget(false);
  bt::Text* caption = ui.Label(e, "Caption", {0.5f, 0.0f}, {0, -34}, {200, 48}, "HARD MODE", 34, UIStyle::kText);
  caption->SetBestFitRange(16, 34);
  bt::Text* note = ui.Label(e, "Note", {0.5f, 0.0f}, {0, -34}, {200, 48}, "ALWAYS ON", 34, UIStyle::kBeam);
  note->SetBestFitRange(16, 34);
  // The note lies exactly over the caption, so it starts switched off.
  note->GetEntity().SetActive(false);
  auto* switcher = e->AddBehaviour<UIGameModeSwitcher>();
  switcher->button = track;
  switcher->caption = &caption->GetEntity();
  switcher->note = &note->GetEntity();
  auto* animator = e->AddBehaviour<bt::Animator>();
  // Unscaled time lets the switch move while the game's time is stopped.
  animator->SetUpdateMode(bt::AnimatorUpdateMode::UnscaledTime);
  std::vector<std::string> faults;
  // If the graph fails to load, the faults are logged and the switcher is still returned, with an
  // animator that has no graph.
  if (auto graph = bt::AnimatorGraph::Load(parent->GetScene().GetEngine().Service<bt::Assets>(), UIGameModeSwitcher::kGraph, {}, faults))
    animator->SetGraph(graph);
  for (const std::string& line : faults) bt::Log::Error("{}", line);
  switcher->animator = animator;
  return switcher;
}

}  // namespace GameModeSwitcherTemplate
