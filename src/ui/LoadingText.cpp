/*
 * Animates the dots after a loading label with a routine that runs while the enclosing panel group
 * is nearly opaque. OnStart strips the label's own dots and starts the routine; StartLoading can
 * start it afresh.
 */
#include "ui/LoadingText.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"

namespace Ravelin {

void LoadingText::OnStart() {
  myText = GetEntity().GetBehaviour<bt::Text>();
  // The dots the text ends with are the ones the routine draws.
  startText = myText ? myText->GetText() : "";
  while (!startText.empty() && startText.back() == '.') startText.pop_back();
  group = GetEntity().GetBehaviourInParent<bt::PanelGroup>();
  textBuilder.reserve(32);
  StartLoading();
}

void LoadingText::StartLoading() {
  textBuilder = startText;
  // Stops a running routine first, since two would both add dots to textBuilder.
  if (m_dots != bt::kNoRoutine) StopRoutine(m_dots);
  m_dots = StartRoutine(Dots());
}

bt::Routine LoadingText::Dots() {
  int n = 0;
  while (group && group->Alpha() > 0.9f) {
    if (n < 3) {
      textBuilder += '.';
      ++n;
    } else {
      // After the third dot the last three characters go: "Loading." to "Loading..", "Loading...",
      // then "Loading" again.
      textBuilder.resize(textBuilder.size() >= 3 ? textBuilder.size() - 3 : 0);
      n = 0;
    }
    if (myText) myText->SetText(textBuilder);
    // A zero or negative step becomes 0.1 s, so the loop cannot spin without a pause.
    co_await bt::WaitSecondsRealtime{m_switchTime > 0.0f ? m_switchTime : 0.1f};
  }
  m_dots = bt::kNoRoutine;
}

}  // namespace Ravelin
