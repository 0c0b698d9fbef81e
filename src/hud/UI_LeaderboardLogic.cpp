#include "hud/UI_LeaderboardLogic.h"

#include "hud/LeaderboardLogic.h"
#include "hud/UI_LeaderboardLine.h"
#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace {

/// Height of the gap above the player's line, as a share of a line's height.
constexpr float kGapShare = 0.35f;
/// Space between two lines [units: canvas units].
constexpr float kSpacing = 6.0f;

// Puts a line's top `top` units below the top of its parent, left-aligned.
void StackAt(bt::Entity& line, float top) {
  bt::RectTransform* rect = line.GetBehaviour<bt::RectTransform>();
  if (!rect) return;
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetAnchoredPosition({0, -top});
}

}  // namespace

void UI_LeaderboardLogic::OnStart() {
  CreateLines();
  m_started = true;
  Listen(true);
}

void UI_LeaderboardLogic::OnEnable() {
  if (m_started) Listen(true);
}

void UI_LeaderboardLogic::OnDisable() { Listen(false); }

void UI_LeaderboardLogic::Listen(bool on) {
  if (!on) {
    if (LeaderboardLogic* board = m_board.Get()) board->OnLeaderBoardAction.Unsubscribe(this, &UI_LeaderboardLogic::DrawList);
    m_board.Reset();
    return;
  }
  if (m_board) return;
  m_board = LeaderboardLogic::Instance();
  if (LeaderboardLogic* board = m_board.Get()) board->OnLeaderBoardAction.Subscribe(this, &UI_LeaderboardLogic::DrawList);
}

void UI_LeaderboardLogic::CreateLines() {
  if (!LineTemplate.build) return;
  float top = 0.0f;
  for (size_t i = 0; i < kLineCount; ++i) {
    if (i + 1 == kLineCount) {
      // The gap: a copy of the line with its plate off and no line behaviour.
      bt::Entity* space = GetScene().Instantiate(LineTemplate, &GetEntity());
      space->SetName("space");
      if (bt::UIImage* plate = space->GetBehaviourInChildren<bt::UIImage>()) plate->SetEnabled(false);
      if (UI_LeaderboardLine* line = space->GetBehaviour<UI_LeaderboardLine>()) line->SetEnabled(false);
      for (bt::Entity* child : space->Children()) child->SetActive(false);
      if (bt::RectTransform* rect = space->GetBehaviour<bt::RectTransform>()) {
        rect->SetHeight(rect->Height() * kGapShare);
        StackAt(*space, top);
        top += rect->Height() + kSpacing;
      }
    }
    bt::Entity* entity = GetScene().Instantiate(LineTemplate, &GetEntity());
    Lines[i] = entity->GetBehaviour<UI_LeaderboardLine>();
    if (bt::RectTransform* rect = entity->GetBehaviour<bt::RectTransform>()) {
      rect->SetWidth(rect->Width() - kNarrowing * static_cast<float>(i));
      StackAt(*entity, top);
      top += rect->Height() + kSpacing;
    }
    entity->SetActive(false);  // shown once an entry fills it
  }
}

void UI_LeaderboardLogic::DrawList(const std::vector<LeaderBoardItem>& list) {
  for (size_t i = 0; i < kLineCount; ++i) {
    UI_LeaderboardLine* line = Lines[i].Get();
    if (!line) continue;
    // Every line without an entry hides, so a shorter list never leaves an older entry shown.
    const bool used = i < list.size();
    line->GetEntity().SetActive(used);
    if (used) line->Fill(list[i]);
  }
}
