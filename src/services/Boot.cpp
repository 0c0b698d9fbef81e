/*
 * Gives the device services their files and settings, and puts the sign-in and share behaviours on
 * one persistent entity. The unlock word and the advertising id folder are handed over through
 * static fields, so this has to run before the debug panel is created.
 */
#include "services/Boot.h"

#include <filesystem>

#include "data/DataRoster.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/notify/Notifications.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "services/AdvertisingIDText.h"
#include "services/AppIntegration.h"
#include "services/Cheat.h"
#include "services/SetupNotifications.h"
#include "services/SetupShare.h"

void DeviceServicesBoot(bt::Engine& engine, const bt::Config& config, const DataRoster& roster,
                        const std::string& dataDir) {
  // DefaultPath names the preference file; its parent folder is also used for the notification
  // schedule and the advertising id.
  const std::filesystem::path folder = std::filesystem::path(bt::SqlitePreferenceStore::DefaultPath(dataDir)).parent_path();
  bt::Notifications& notifications = engine.Service<bt::Notifications>();
  // What fell due while the game was closed is not shown late: the first start reschedules.
  const int missed = notifications.UseFile((folder / "notifications.json").string());
  if (missed > 0) bt::Log::Info("{} notifications fell due while the game was closed", missed);
  bt::Entity* services = engine.GetScene().CreateEntity("AppIntegration");
  engine.GetScene().MarkPersistent(services);
  // AppIntegration destroys its whole entity when an instance already exists, and the share
  // behaviour sits on that same entity.
  services->AddBehaviour<Ravelin::AppIntegration>();
  auto* share = services->AddBehaviour<TellvanePlatform::Examples::SetupShare>();
  share->android_short_store_link = share->ios_short_store_link = config.Get("store_link", "");
  // The debug panel (built with the menu) opens only for today's unlock name.
  Cheat::UnlockWord = config.Get("debug_unlock_word", "");
  // This only warns: Cheat::UnlockName refuses the same word again, which is what keeps the panel
  // locked.
  if (!Cheat::ValidWord(Cheat::UnlockWord))
    bt::Log::Warning("The setting debug_unlock_word is not eight lower-case letters; the debug panel stays locked");
  AdvertisingIDText::Folder = folder.string();
  if (roster.Notifications_Database)
    SetupNotifications::Create(engine.GetScene(), *roster.Notifications_Database, config.Get("product_name", "Beamtown"));
}
