/*
 * Runs the hidden debug panel, which either wires itself up or removes itself. OnCreate settles
 * m_unlocked once, and the rest of the panel's life goes by that flag. An unlocked panel listens
 * to the event hub for state changes, which refresh the XP label, and for updates, which poll
 * Escape. m_subscribed records that the hub was there at start, so OnDestroy undoes just what was
 * added.
 */
#include "services/Cheat.h"

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "platform/clock/Clock.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

bool Cheat::ValidWord(const std::string& word) {
  if (word.size() != 8) return false;
  for (char c : word)
    if (c < 'a' || c > 'z') return false;
  return true;
}

std::optional<std::string> Cheat::UnlockName(const bt::DateTime& now, const std::string& word) {
  if (!ValidWord(word)) return std::nullopt;
  return std::to_string(now.Day()) + word;
}

void Cheat::OnCreate() {
  // A bad unlock word keeps the panel locked; the boot says so once.
  const std::optional<std::string> unlock = UnlockName(bt::Clock::Now(), UnlockWord);
  // The test of unlock comes first: an invalid word gives no name to compare with, so no player
  // name matches, not even the empty default.
  m_unlocked = unlock && Ravelin::CustomPrefs::Get(PrefKeys::PlayerName, "") == *unlock;
  // Locked: the panel goes at the end of this frame and takes its buttons with it.
  if (!m_unlocked) GetScene().Destroy(this);
}

void Cheat::OnStart() {
  // A locked panel lives until the frame's end, so OnStart may still be called on it and must not
  // wire anything.
  if (!m_unlocked) return;
  if (_add100) _add100->OnClick.AddListener(this, [this] { Add100(); });
  if (_showReward) _showReward->OnClick.AddListener(this, [this] { Add10(); });
  if (EventManager* events = EventManager::Instance()) {
    events->OnGameUIStateChange.Subscribe(this, &Cheat::OnUIState);
    events->OnUpdate.Subscribe(this, &Cheat::SelfUpdate);
    m_subscribed = true;
  }
  UpdateText();
}

void Cheat::OnDestroy() {
  // Done here and not in OnCreate because the panel's builder fills in _panel only after creation
  // has returned.
  if (!m_unlocked) {
    if (_add100) GetScene().Destroy(&_add100->GetEntity());
    if (_showReward) GetScene().Destroy(&_showReward->GetEntity());
    if (_panel) GetScene().Destroy(_panel.Get());
  }
  if (!m_subscribed) return;
  if (EventManager* events = EventManager::Instance()) {
    events->OnGameUIStateChange.Unsubscribe(this, &Cheat::OnUIState);
    events->OnUpdate.Unsubscribe(this, &Cheat::SelfUpdate);
  }
}

void Cheat::OnUIState(GameUIState /*state*/) { UpdateText(); }

void Cheat::Add100() {
  GameManager* manager = GameManager::Instance();
  // The button keeps XP below the maximum: with a maximum of 500, 399 becomes 499, while 400 is
  // refused because it would reach 500.
  if (!manager || manager->PlayerXp + 100 >= manager->PlayerMaxXp) return;
  manager->PlayerXp += 100;
  UpdateText();
  manager->Save();
}

void Cheat::Add10() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  if (!ads) return;
  ads->ShowVideoForReward({*this, [](bool watched, bool, bool) {
                             if (watched)
                               if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("ReloadScene");
                           }},
                          Ravelin::AdPlacementTypes::chest_room);
}

void Cheat::UpdateText() {
  GameManager* manager = GameManager::Instance();
  if (!_curXp || !manager) return;
  _curXp->SetText(std::to_string(manager->PlayerXp) + "\n" + std::to_string(manager->PlayerMaxXp));
}

void Cheat::SelfUpdate() {
  if (!GetEngine().Service<bt::Input>().GetKeyDown(bt::Key::Escape)) return;
  GameController* controller = GameController::Instance();
  if (controller && controller->RoundTime() > 0.0f) controller->SetRoundTime(2.0f);
}
