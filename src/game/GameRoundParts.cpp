/*
 * Carries out the round controller's requests by passing them to the bot spawner, leaderboard,
 * advertisement manager, pickups and map set. Each method looks up what it needs at call time and
 * copes with absent parts by doing nothing or answering no.
 */
#include "game/GameRoundParts.h"

#include "ads/AdsManager.h"
#include "boosters/Bonus.h"
#include "bots/SpawnPlayers.h"
#include "core/GameController.h"
#include "hud/LeaderboardLogic.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "ufo/UFO_Logic.h"
#include "ufo/UFO_NameIndicator_Logic.h"
#include "world/Chunks_Generator.h"

const GameRoundParts& GameRoundParts::Instance() {
  static const GameRoundParts parts;
  return parts;
}

float GameRoundParts::RoundLength() const { return Chunks_Generator::ChunksSet.RoundTime; }

void GameRoundParts::SpawnRivals(GameController& round) const {
  if (!round.spawnPlayers) {
    bt::Log::Warning("GameController: no bot spawner in the scene; the round starts without bots");
    return;
  }
  bt::Ref<GameController> self(&round);
  // The callback may run after the controller is gone, so it holds a Ref and tests it first. Name
  // tags are built from the leaderboard's items, so without a board none are spawned.
  round.spawnPlayers->SpawnBots([self] {
    if (!self) return;
    LeaderboardLogic* board = self->leaderboardLogic.Get();
    if (board) board->StartUpdateLeaderBoard();
    if (board && self->ufoIndicators) self->ufoIndicators->SpawnIndicators(board->AllLeaderBoardItems);
  });
}

bool GameRoundParts::ReviveVideoReady() const {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  return ads && ads->IsAdReady();
}

void GameRoundParts::ShowIndicator(bt::Entity& bonus, bool shown) const {
  Bonus* pickUp = bonus.GetBehaviour<Bonus>();
  if (!pickUp || !pickUp->Indicator) return;
  if (shown) pickUp->Indicator->Show();
  else pickUp->Indicator->Hide();
}

// Searches below each direct child and destroys the entity that holds the first UFO_Logic found.
// Returning at once keeps the loop from walking the child list after the destroy.
void GameRoundParts::RemoveSkinModel(bt::Entity& player) const {
  for (bt::Entity* child : player.Children())
    if (UFO_Logic* model = child->GetBehaviourInChildren<UFO_Logic>(true)) {
      player.GetScene().Destroy(&model->GetEntity());
      return;
    }
}
