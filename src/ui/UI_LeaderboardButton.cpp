/*
 * Shows the leaderboard directly or from the callback of a sign-in request.
 */
#include "ui/UI_LeaderboardButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/services/GameServices.h"

void UI_LeaderboardButton::OnClick() {
  bt::GameServices& services = GetEngine().Service<bt::GameServices>();
  if (services.IsSignedIn()) {
    services.ShowLeaderboard(services.LeaderboardId());
    return;
  }
  // The sign-in answers later, when this button may be gone; the reference lets the callback
  // notice that.
  bt::Ref<UI_LeaderboardButton> self(this);
  services.SignIn(true, [self](bool ok) {
    if (!ok || !self) return;
    bt::GameServices& s = self->GetEngine().Service<bt::GameServices>();
    s.ShowLeaderboard(s.LeaderboardId());
  });
}
