/*
 * Keeps the player's progression across scene loads and turns each round's result into rewards.
 * SetRewardForRank settles a round by filling the pending CollectedGems and PlayerAddingXP, AddXP
 * credits them and may raise the level, and RestartGame clears them and loads the game scene
 * again. CurRank, NextRank and PlayerMaxXp all follow from PlayerLevel and must be renewed
 * whenever it changes. Level and XP are read from the preferences in OnCreate and written back by
 * Save.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameAnalytics.h"
#include "core/Settings.h"
#include "core/SingleInstance.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/services/GameServices.h"

using Ravelin::CustomPrefs;

namespace {

EventManager* Hub() { return EventManager::Instance(); }

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

void GameManager::OnCreate() {
  // A duplicate stops here, before it reads the store; OnStart and OnDestroy make the same check,
  // so it never subscribes or clears the live instance.
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity)) return;
  // Every round reloads the scene, and the manager has to outlive that with its level and pending
  // rewards.
  GetScene().MarkPersistent(&GetEntity());

  // The presence of the level key alone marks a returning player; without it a stored XP value is
  // ignored.
  if (CustomPrefs::Has(PrefKeys::PlayerLevel)) {
    PlayerLevel = CustomPrefs::Get(PrefKeys::PlayerLevel);
    PlayerXp = CustomPrefs::Get(PrefKeys::PlayerXP);
    // With 10 ranks the last index is 9, so a stored level of 12 plays at 9, and the next Save
    // writes that 9. Without a ladder the check is skipped and the level stays as read.
    int last = std::max(RankCount() - 1, 0);
    if (RankCount() > 0 && (PlayerLevel < 0 || PlayerLevel > last)) {
      // A damaged store must not index outside the ladder; the stored value is left as it is.
      bt::Log::Error("Stored PlayerLevel {} lies outside the ladder 0 ... {}; playing at {}", PlayerLevel, last,
                     std::clamp(PlayerLevel, 0, last));
      PlayerLevel = std::clamp(PlayerLevel, 0, last);
    }
    if (PlayerXp < 0) PlayerXp = 0;
  } else {
    PlayerLevel = 0;
    PlayerXp = 0;
  }
  // Has to follow the clamping above, because the rank pointers are looked up from PlayerLevel.
  SetRanksForLevel();
  if (RanksDatabase) RanksDatabase->TranslateRanks();
}

void GameManager::OnStart() {
  if (s_instance != this) return;
  if (EventManager* hub = Hub()) {
    hub->OnReloadSceneAction.Subscribe(this, &GameManager::RestartGame);
    hub->OnGameModeChangeAction.Subscribe(this, &GameManager::ChangeGameMode);
  }
  GetEngine().Scenes().SceneLoaded.Subscribe(this, &GameManager::OnSceneLoaded);
  // OnDestroy can come before OnStart has run; the flag keeps it from removing subscriptions that
  // were never made.
  m_subscribed = true;
  // The hard rewards table therefore replaces the roster's from the start, not only after a mode
  // change.
  ChangeGameMode();
}

void GameManager::OnDestroy() {
  if (s_instance != this) return;
  if (RanksDatabase) RanksDatabase->SetBaseText();
  if (m_subscribed) {
    if (EventManager* hub = Hub()) {
      hub->OnReloadSceneAction.Unsubscribe(this, &GameManager::RestartGame);
      hub->OnGameModeChangeAction.Unsubscribe(this, &GameManager::ChangeGameMode);
    }
    GetEngine().Scenes().SceneLoaded.Unsubscribe(this, &GameManager::OnSceneLoaded);
  }
  s_instance = nullptr;
}

// ---- ladder ---------------------------------------------------------------------------------

int GameManager::RankCount() const { return RanksDatabase ? static_cast<int>(RanksDatabase->Ranks.size()) : 0; }

const Rank* GameManager::RankAt(int level) const {
  if (level < 0 || level >= RankCount()) return nullptr;
  // Points into the Ranks vector, so CurRank and NextRank hold only as long as that vector is
  // neither resized nor replaced.
  return &RanksDatabase->Ranks[static_cast<size_t>(level)];
}

int GameManager::XpNeededAt(int level) const {
  // The threshold is stored with the rank being reached: leaving level 2 costs the XpToNext of
  // Ranks[3].
  const Rank* above = RankAt(level + 1);
  return above ? above->XpToNext : kTopRankMaxXp;
}

void GameManager::SetRanksForLevel() {
  CurRank = RankAt(PlayerLevel);
  NextRank = RankAt(PlayerLevel + 1);
  PlayerMaxXp = XpNeededAt(PlayerLevel);
}

// ---- progression ----------------------------------------------------------------------------

void GameManager::Save() {
  CustomPrefs::Set(PrefKeys::PlayerLevel, PlayerLevel);
  CustomPrefs::Set(PrefKeys::PlayerXP, PlayerXp);
  bt::GameServices& services = GetEngine().Service<bt::GameServices>();
  if (services.IsSignedIn()) services.ReportScore(PlayerLevel, services.LeaderboardId());
}

void GameManager::AddXP(bool withGems) {
  // Saturating: repeated doubled rewards at the top rank would otherwise overflow.
  if (PlayerLevel < RankCount())
    PlayerXp = bt::Mathf::SaturatingAdd(PlayerXp, PlayerAddingXP);
  else PlayerAddingXP = 0;
  if (withGems)
    if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->Gems(CollectedGems);

  // At the top NextRank is null, so XP keeps adding up without a further level.
  if (PlayerXp >= PlayerMaxXp && NextRank) {
    // The old threshold is kept because the surplus carries over: 80 XP of 100 plus 50 gives 130,
    // which becomes the next level with 30. If the surplus also covers the following threshold,
    // that level waits for the next call. The pending amounts are not cleared here, so another
    // call credits them again unless they were changed in between.
    int oldMaxXp = PlayerMaxXp;
    PlayerLevel += 1;
    CurRank = RankAt(PlayerLevel);
    NextRank = RankAt(PlayerLevel + 1);
    GetRewardForRank(CurRank->RankRewardType, CurRank->Number);
    PlayerXp -= oldMaxXp;
    PlayerMaxXp = XpNeededAt(PlayerLevel);
    if (GameAnalytics* analytics = GameAnalytics::Instance()) analytics->SendRankUp();
  }
  if (EventManager* hub = Hub()) hub->OnUpdateUIAction.Raise();
  Save();
}

void GameManager::UpRank() {
  // Replaces the round's pending XP: 30 of 100 makes 70 pending. The level itself rises only in
  // the AddXP that follows, which leaves 0 XP.
  PlayerAddingXP = PlayerMaxXp - PlayerXp;
  Save();
}

void GameManager::SetRewardForRank(int place) {
  int difficulty = CustomPrefs::Get(PrefKeys::Difficulty);
  EventManager* hub = Hub();
  // Every place but the first lowers the difficulty by one row; a win raises it by one.
  int step = -1;
  IsWin = place == 0;
  if (IsWin) {
    if (hub) hub->OnMissionProgressAction.Raise(MissionType::place_first, 1);
    step = 1;
  }
  if (IsTournament)
    if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) {
      // The progress is recorded first, so the state tested next already includes this round.
      settings->TournamentProgress(IsWin);
      if (settings->TournamentState() != 0)
        if (GameAnalytics* analytics = GameAnalytics::Instance()) analytics->SendTournamentEnd();
    }
  if (hub) hub->OnMissionProgressAction.Raise(MissionType::play_games, 1);

  if (PlayerLevel >= kLevelForDifficulty) {
    // The result stays a valid row: with 5 rows, a win at row 4 stays at 4 and a loss at row 0
    // stays at 0. Without the bots table there is one row, so the difficulty becomes 0.
    int rows = Bots_Database ? static_cast<int>(Bots_Database->spawnChances.size()) : 1;
    CustomPrefs::Set(PrefKeys::Difficulty, std::clamp(bt::Mathf::SaturatingAdd(difficulty, step), 0, std::max(rows - 1, 0)));
  }
  PlayerPlace = place;
  if (EndGameRewardsDatabase) {
    const auto& gems = EndGameRewardsDatabase->GemsForEndGame;
    const auto& xp = EndGameRewardsDatabase->XPForEndGame;
    // Gems are added to those already collected, while XP is replaced. A place beyond a table's
    // end leaves the matching amount as it was.
    if (place >= 0 && place < static_cast<int>(gems.size())) CollectedGems += gems[static_cast<size_t>(place)];
    if (place >= 0 && place < static_cast<int>(xp.size())) PlayerAddingXP = xp[static_cast<size_t>(place)];
  }
  if (hub) {
    // Raised before the endgame screen is requested, so the rewards are announced by the time it
    // opens.
    hub->OnSetRewardsAction.Raise();
    hub->OnGameUIStateChange.Raise(GameUIState::endgame);
  }
}

// Only the gold reward uses `count`; AddXP passes the new rank's Number for it.
void GameManager::GetRewardForRank(RankRewardType type, int count) {
  switch (type) {
    case RankRewardType::gold:
      if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->Gems(count);
      break;
    case RankRewardType::skin:
      // A rank's skin is worn at once.
      if (StoreUFO* skin = StoreItemsDatabase ? StoreItemsDatabase->OpenUFOForRank(GetRandom()) : nullptr)
        CustomPrefs::Set(PrefKeys::SelectedUFO, skin->Name);
      break;
    case RankRewardType::map: CustomPrefs::Set(PrefKeys::TryCountOnMap, 0); break;
    case RankRewardType::bonus: break;  // the booster offer unlocks by level
    case RankRewardType::gamemode: CustomPrefs::Set(PrefKeys::GameMode, 1); break;
  }
}

// ---- rounds ---------------------------------------------------------------------------------

void GameManager::ChangeGameMode() {
  DataFaults faults;
  // Loaded into a local first, so a failed load leaves the current table untouched.
  auto hard = EndGameRewardsDatabase::LoadResource(GetEngine().Service<bt::Assets>(),
                                                   EndGameRewardsDatabase::kHardResource, faults);
  if (!hard) {
    // Checked at boot; a file changed since then keeps the table already in play.
    bt::Log::Error("End-of-round rewards not reloaded:\n{}", faults.Text());
    return;
  }
  EndGameRewardsDatabase = std::move(hard);
}

void GameManager::RestartGame() {
  CollectedGems = 0;
  PlayerAddingXP = 0;
  GetEngine().Scenes().LoadSceneAsync(kGameScene);
}

void GameManager::OnSceneLoaded(const std::string& name) {
  if (name != kGameScene) return;
  // Cleared again although RestartGame has done so: this also covers a load requested elsewhere
  // and anything earned while the scene was still loading.
  CollectedGems = 0;
  PlayerAddingXP = 0;
  if (EventManager* hub = Hub()) {
    hub->OnSceneLoadedAction.Raise();
    hub->OnGameUIStateChange.Raise(GameUIState::menu);
  }
}
