/*
 * Keeps a list of the renderers it switched off, so that restoring touches no others.
 */
#include "ufo/WornSaucerCover.h"

#include "core/GameController.h"
#include "platform/core/Entity.h"

void WornSaucerCover::Hide() {
  GameController* round = GameController::Instance();
  bt::Entity* player = round ? round->Player() : nullptr;
  if (!player) return;
  for (bt::Renderer* renderer : player->GetBehavioursInChildren<bt::Renderer>())
    if (renderer->Enabled()) {
      // Once disabled, a renderer fails the check above, so repeated calls never list it twice.
      renderer->SetEnabled(false);
      m_hidden.emplace_back(renderer);
    }
}

void WornSaucerCover::Show() {
  for (bt::Ref<bt::Renderer>& renderer : m_hidden)
    if (renderer) renderer->SetEnabled(true);
  m_hidden.clear();
}
