#include "hud/LeaderboardLogic.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/SingleInstance.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/UFO_Logic.h"

namespace {

// Name, model and colour as the saucer carries them now: bots get their skin and name after
// they are announced.
void LookUp(LeaderBoardItem& item) {
  // When the keeper is gone, the record keeps its last known name, model and colour.
  Player_ColliderManager* ufo = item.PlayerColliderManager.Get();
  if (!ufo) return;
  bt::Entity& entity = ufo->GetEntity();
  item.Name = entity.Name();
  item.UfoLogic = entity.GetBehaviourInChildren<UFO_Logic>();
  if (UFO_Logic* model = item.UfoLogic.Get()) item.PlayerColor = model->LightColor;
}

// A record whose saucer is gone counts as 0.
int ScoreOf(const LeaderBoardItem& item) {
  const Player_ColliderManager* ufo = item.PlayerColliderManager.Get();
  return ufo ? ufo->Score() : 0;
}

}  // namespace

void LeaderboardLogic::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour)) return;
}

void LeaderboardLogic::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void LeaderboardLogic::OnEnable() {
  EventManager* hub = EventManager::Instance();
  // The instance test keeps a surplus copy, already marked for destruction in OnCreate, from
  // recording each saucer a second time.
  if (!hub || m_subscribed || s_instance != this) return;
  hub->OnUFOSpawnAction.Subscribe(this, &LeaderboardLogic::AddUFO);
  hub->OnUFODestroyAction.Subscribe(this, &LeaderboardLogic::RemoveUFO);
  hub->OnEndGameAction.Subscribe(this, &LeaderboardLogic::SetRewards);
  m_subscribed = true;
}

void LeaderboardLogic::OnDisable() {
  EventManager* hub = EventManager::Instance();
  if (!hub || !m_subscribed) return;
  hub->OnUFOSpawnAction.Unsubscribe(this, &LeaderboardLogic::AddUFO);
  hub->OnUFODestroyAction.Unsubscribe(this, &LeaderboardLogic::RemoveUFO);
  hub->OnEndGameAction.Unsubscribe(this, &LeaderboardLogic::SetRewards);
  m_subscribed = false;
}

void LeaderboardLogic::AddUFO(Player_ColliderManager* ufo) {
  if (!ufo) return;
  LeaderBoardItem item;
  item.PlayerColliderManager = ufo;
  // A saucer without a Player_Input on its own entity counts as a bot.
  item.IsBot = ufo->GetEntity().GetBehaviour<Player_Input>() == nullptr;
  LookUp(item);
  AllLeaderBoardItems.push_back(std::move(item));
}

void LeaderboardLogic::RemoveUFO(Player_ColliderManager* ufo) {
  // A keeper announces its end while being destroyed, when references to it already read as
  // none: its record is then the first one whose keeper is gone.
  auto it = std::find_if(AllLeaderBoardItems.begin(), AllLeaderBoardItems.end(), [ufo](const LeaderBoardItem& item) {
    return ufo && item.PlayerColliderManager.Get() == ufo;
  });
  // Which of several gone records is erased does not matter, as each call takes one. If a refresh
  // has already swept them out, nothing is found and nothing is erased.
  if (it == AllLeaderBoardItems.end())
    it = std::find_if(AllLeaderBoardItems.begin(), AllLeaderBoardItems.end(),
                      [](const LeaderBoardItem& item) { return !item.PlayerColliderManager; });
  if (it != AllLeaderBoardItems.end()) AllLeaderBoardItems.erase(it);
}

void LeaderboardLogic::StartUpdateLeaderBoard() {
  for (LeaderBoardItem& item : AllLeaderBoardItems) LookUp(item);
  // The number of saucers at the start; UpdateLeaderBoard needs it to tell a won round from one
  // begun alone.
  _UFOStartCount = static_cast<int>(AllLeaderBoardItems.size());
  // A repeated call refreshes the names and the count but leaves a running routine in place, so
  // there are never two refresh loops.
  if (m_refresh == bt::kNoRoutine || !IsRoutineRunning(m_refresh)) m_refresh = StartRoutine(Refresh());
}

bt::Routine LeaderboardLogic::Refresh() {
  while (true) {
    // Waiting comes first, so the first list appears one period after the start, not at once.
    co_await bt::WaitSeconds{kRefreshPeriod};
    co_await bt::WaitEndOfFrame{};
    UpdateLeaderBoard();
  }
}

void LeaderboardLogic::SortByScore() {
  // A stable insertion sort: a board holds a dozen saucers at most, and unlike std::stable_sort
  // it needs no buffer at every refresh.
  auto& items = AllLeaderBoardItems;
  // The strict comparison keeps ties in their former order, so equal saucers do not swap lines at
  // each refresh. Scores A3, B5, C5 become B, A, C and then B, C, A.
  for (size_t i = 1; i < items.size(); ++i)
    for (size_t j = i; j > 0 && ScoreOf(items[j]) > ScoreOf(items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

void LeaderboardLogic::ShowCrown() {
  const auto& items = AllLeaderBoardItems;
  const bool leads = !items.empty() && ScoreOf(items[0]) > (items.size() > 1 ? ScoreOf(items[1]) : 0);
  // The sort is stable: on a tie at the top the saucer that led stays first.
  const bool keeps = !items.empty() && ScoreOf(items[0]) > 0 && items.size() > 1 &&
                     ScoreOf(items[0]) == ScoreOf(items[1]) && items[0].UfoLogic.Get() == m_crowned.Get();
  UFO_Logic* leader = leads || keeps ? items[0].UfoLogic.Get() : nullptr;
  for (const LeaderBoardItem& item : items)
    if (UFO_Logic* model = item.UfoLogic.Get())
      if (bt::Entity* crown = model->Crown.Get()) crown->SetActive(model == leader);
  m_crowned = leader;
}

void LeaderboardLogic::UpdateLeaderBoard() {
  std::erase_if(AllLeaderBoardItems, [](const LeaderBoardItem& item) { return !item.PlayerColliderManager; });
  SortByScore();
  ShowCrown();
  if (AllLeaderBoardItems.size() < 2) {
    // Only a round that began with rivals is won by outliving them; a saucer alone from the
    // start (one spawn point, no bots) plays on against the clock.
    if (_UFOStartCount >= 2) {
      if (GameController* round = GameController::Instance()) round->ForceEndGame(false);
      return;
    }
    if (AllLeaderBoardItems.empty()) return;
  }
  DisplayList(AllLeaderBoardItems, m_shown);
  OnLeaderBoardAction.Raise(m_shown);
}

// Takes the top kTopLines records and, if the player is not among them, one more line for the
// player with its true place: index 7 is shown as place 8. Without a player record only the top
// lines remain.
void LeaderboardLogic::DisplayList(std::vector<LeaderBoardItem>& sorted, std::vector<LeaderBoardItem>& shown) {
  size_t lines = 0;
  bool playerShown = false;
  for (size_t i = 0; i < sorted.size(); ++i) {
    LeaderBoardItem& item = sorted[i];
    bool top = i < kTopLines;
    if (!top && (playerShown || item.IsBot)) continue;
    item.Place = static_cast<int>(i) + 1;
    // Existing entries are overwritten rather than rebuilt, since this list is reused from refresh
    // to refresh; the final resize drops leftovers from a longer one.
    if (lines < shown.size()) shown[lines] = item;
    else shown.push_back(item);
    ++lines;
    playerShown = playerShown || !item.IsBot;
    if (!top) break;
  }
  shown.resize(lines);
}

void LeaderboardLogic::SetRewards() {
  // Scores may have changed since the last refresh, and the place is taken from the index.
  SortByScore();
  auto player = std::find_if(AllLeaderBoardItems.begin(), AllLeaderBoardItems.end(),
                             [](const LeaderBoardItem& item) { return !item.IsBot; });
  GameController* round = GameController::Instance();
  const int count = static_cast<int>(AllLeaderBoardItems.size());
  // Places are zero-based here. With 8 records, a missing player gets 8, a player who lost gets 7
  // whatever the score, and otherwise the sorted index counts.
  int place = count;  // without its record the player is behind every saucer on the board
  if (player == AllLeaderBoardItems.end())
    bt::Log::Warning("LeaderboardLogic: the player's saucer is not on the board at the round's end; placed last");
  else if (round && round->IsPlayerLose)
    place = count - 1;
  else
    place = static_cast<int>(player - AllLeaderBoardItems.begin());
  if (round) {
    // The round stores the place counted from 1, while SetRewardForRank below receives it counted
    // from 0.
    round->PlayerPlace = place + 1;
    round->PlayerScore = player == AllLeaderBoardItems.end() ? 0 : ScoreOf(*player);
  }
  if (GameManager* manager = GameManager::Instance()) manager->SetRewardForRank(place);
  // Stops further refreshes from reordering the board or ending the round again; clearing the
  // handle lets the next start launch a new routine.
  if (m_refresh != bt::kNoRoutine) StopRoutine(m_refresh);
  m_refresh = bt::kNoRoutine;
}
