/*
 * Turns the authored notification lists into scheduled ones. Create copies the lists, the channels
 * and the product name onto a persistent entity, and the four lifecycle callbacks all lead to
 * Setup. Setup starts from nothing on each run, so running it twice in a row leaves no doubled
 * entries, but it does draw new texts.
 */
#include "services/SetupNotifications.h"

#include "data/Notifications_Database.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/notify/Notifications.h"
#include "services/LocalNotifications.h"

using Ravelin::Utils::LocalNotifications;
using Ravelin::Utils::NotificationRepeatPeriod;

// The lists are copied, so later changes to the database do not reach this behaviour. An empty
// product name keeps the default one.
SetupNotifications* SetupNotifications::Create(bt::Scene& scene, const Notifications_Database& data,
                                               const std::string& productName) {
  bt::Entity* entity = scene.CreateEntity("SetupNotifications");
  scene.MarkPersistent(entity);
  SetupNotifications* setup = entity->AddBehaviour<SetupNotifications>();
  setup->notRepeatableNotifications = data.notRepeatableNotifications;
  setup->repeatableNotifications = data.repeatableNotifications;
  // The braces fill ChannelSetupStructure by position, so their order must follow its fields:
  // importance comes before description here.
  for (const bt::NotificationChannel& c : data.androidNotificationChannels)
    setup->androidNotificationChannels.push_back({c.id, c.name, c.importance, c.description});
  if (!productName.empty()) setup->ProductName = productName;
  return setup;
}

void SetupNotifications::OnStart() { Setup(); }
void SetupNotifications::OnApplicationPause(bool /*paused*/) { Setup(); }
void SetupNotifications::OnApplicationFocus(bool /*focused*/) { Setup(); }
void SetupNotifications::OnApplicationQuit() { Setup(); }

// The order matters: the service is set before anything is asked of it, old entries are cancelled
// before new ones are added, and channels are registered before the notifications that name them
// by id.
void SetupNotifications::Setup() {
  LocalNotifications& local = LocalNotifications::Instance();
  local.Use(&GetEngine().Service<bt::Notifications>());
  local.CancelAll();
  if (androidNotificationChannels.empty()) {
    local.InitDefaultChannel();
  } else {
    // Here description comes before importance, the reverse of ChannelSetupStructure.
    for (const ChannelSetupStructure& c : androidNotificationChannels)
      local.AddChannel({c.id, c.name, c.description, c.importance});
  }
  for (const RepeatableNotification& n : repeatableNotifications)
    local.InTime(GetTitle(n.title), n.GetRandomText(m_textRandom), n.TimeOfDaySeconds(), n.repeatPeriod, n.smallIcon,
                 n.largeIcon, n.channelId);
  for (const TellvanePlatform::Examples::NotRepeatableNotification& n : notRepeatableNotifications)
    local.Send(GetTitle(n.title), n.GetRandomText(m_textRandom), n.DelaySeconds(), NotificationRepeatPeriod::None,
               n.smallIcon, n.largeIcon, n.channelId);
}

std::string SetupNotifications::GetTitle(const std::string& title) const {
  static const std::string kToken = "{ProductName}";
  std::string out = title;
  // The search resumes behind the inserted name, so a name that itself held the token could not
  // loop for ever. With "Beamtown" inserted at 0, the next search starts at 8.
  for (size_t at = out.find(kToken); at != std::string::npos; at = out.find(kToken, at + ProductName.size()))
    out.replace(at, kToken.size(), ProductName);
  return out;
}
