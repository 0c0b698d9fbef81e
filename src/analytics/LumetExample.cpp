/*
 * Fills the label once at start; without a label it returns before touching the provider.
 */
#include "analytics/LumetExample.h"

#include "analytics/Facebook.h"

void LumetExample::OnStart() {
  bt::Text* label = m_DebugLabel.Get();
  if (!label) return;
  Lumet::IInfoProvider& provider = Lumet::Facebook::infoProvider();
  label->SetText(provider.GetAttribution() + "\n" + provider.GetExtinfo());
}
