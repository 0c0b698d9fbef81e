/*
 * Turns one downloaded configuration document into stored values that the getters read back.
 * Create() adds the behaviour and sets its endpoint, OnStart() starts Fetch(), and a successful
 * body goes through Receive(), which settles the variant list, to ConfigApply(), which writes the
 * base values and then the chosen variant's values over them. The getters go to storage on each
 * call and cache nothing in the object. Create() must fill in the project name and host before
 * OnStart() runs, because Fetch() builds its URL from them.
 */
#include "remote/ConfigLoader.h"

#include <memory>
#include <optional>

#include "ads/AdsManager.h"
#include "core/CustomPrefs.h"
#include "core/DeviceStorage.h"
#include "core/SingleInstance.h"
#include "platform/analytics/Analytics.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/net/HttpClient.h"

namespace Ravelin {

namespace {
const std::string kFixedData = PrefKeys::FixedData.Name;
const std::string kABTest = PrefKeys::ABTest.Name;
const std::string kDelay = PrefKeys::DelayBetweenAdsInSeconds.Name;
const std::string kStartAds = PrefKeys::StartAdsFromLevelStarts.Name;
const std::string kRateUs = PrefKeys::LevelForRateUs.Name;
const std::string kRevive = PrefKeys::Revive.Name;
}  // namespace

ConfigLoader* ConfigLoader::Create(bt::Scene& scene, const bt::Config& settings) {
  bt::Entity* entity = scene.CreateEntity("ConfigLoader");
  scene.MarkPersistent(entity);
  ConfigLoader* loader = entity->AddBehaviour<ConfigLoader>();
  // s_instance is set through OnCreate(), so this holds only when the new behaviour has claimed
  // the slot. A duplicate yields null, and the caller must check for it.
  if (s_instance != loader) return nullptr;
  loader->ConfigProjectName = settings.Get("project_name", loader->ConfigProjectName);
  loader->gameConfigHost = settings.Get("remote_config_endpoint");
  // ConfigUrl() joins host and path without a separator, so "host" has to become "host/" here. An
  // empty host stays empty, because that is what tells Fetch() to do nothing.
  if (!loader->gameConfigHost.empty() && loader->gameConfigHost.back() != '/') loader->gameConfigHost += '/';
  return loader;
}

void ConfigLoader::OnCreate() {
  // A duplicate leaves before the seed is drawn, so it takes no number from the engine's
  // generator.
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity)) return;
  m_variantRandom.Seed(GetEngine().GetRandom().NextU64());
}

void ConfigLoader::OnStart() {
  // A behaviour that lost the claim in OnCreate() may still be started; without this check it
  // would fetch and apply the configuration a second time.
  if (s_instance != this) return;
  if (ConfigProjectName == "tellvane-test-platform") bt::Log::Error("TEST TELLVANE PLATFORM CONFIG!");
  StartRoutine(Fetch());
}

void ConfigLoader::OnDestroy() {
  // Only the owner clears the slot; a duplicate being destroyed must not unregister the live
  // loader.
  if (s_instance == this) s_instance = nullptr;
}

// -- stored values ---------------------------------------------------------------------------

std::string ConfigLoader::FixedData() const {
  // UsePrefs selects the store for FixedData and ABTest alone; the other values live in
  // CustomPrefs either way. Changing the flag makes both read from the other store, where they may
  // be empty.
  return UsePrefs ? CustomPrefs::GetString(kFixedData, "") : DeviceStorage::GetString(kFixedData, "");
}

void ConfigLoader::SetFixedData(const std::string& value) {
  if (UsePrefs) CustomPrefs::SetString(kFixedData, value);
  else DeviceStorage::SetString(kFixedData, value);
}

std::string ConfigLoader::ABTest() const {
  return UsePrefs ? CustomPrefs::GetString(kABTest, "") : DeviceStorage::GetString(kABTest, "");
}

void ConfigLoader::SetABTest(const std::string& value) {
  // An empty value means "no variant assigned": it is stored, but not reported to analytics.
  if (!value.empty()) SetUserProperty(kABTest, value);
  if (UsePrefs) CustomPrefs::SetString(kABTest, value);
  else DeviceStorage::SetString(kABTest, value);
}

// The fallbacks 50, 0 and 5 in these getters hold until a value is stored. They are separate from
// the member defaults of GameConfigUpdateNested (0, 3 and 5), so changing one set does not change
// the other.
int ConfigLoader::DelayBetweenAdsInSeconds() const { return CustomPrefs::GetInt(kDelay, 50); }
void ConfigLoader::SetDelayBetweenAdsInSeconds(int value) { CustomPrefs::SetInt(kDelay, value); }
int ConfigLoader::StartAdsFromLevelStarts() const { return CustomPrefs::GetInt(kStartAds, 0); }
void ConfigLoader::SetStartAdsFromLevelStarts(int value) { CustomPrefs::SetInt(kStartAds, value); }
int ConfigLoader::LevelForRateUs() const { return CustomPrefs::GetInt(kRateUs, 5); }
void ConfigLoader::SetLevelForRateUs(int value) { CustomPrefs::SetInt(kRateUs, value); }
// Kept as the text "True" or "False"; the comparison is exact, so any other stored text reads as
// false.
bool ConfigLoader::Revive() const { return CustomPrefs::GetString(kRevive, "False") == "True"; }

void ConfigLoader::SetRevive(bool value) {
  CustomPrefs::SetString(kRevive, value ? "True" : "False");
  SetUserProperty(kRevive, value);
}

// Pass a std::string here, not a literal: a const char* converts to bool before it converts to
// std::string, so a literal would select the overload below.
void ConfigLoader::SetUserProperty(const std::string& name, const std::string& text) {
  GetEngine().Service<bt::Analytics>().ProductAnalytics().SetUserProperty(name, bt::AnalyticsValue(text));
}

void ConfigLoader::SetUserProperty(const std::string& name, bool flag) {
  GetEngine().Service<bt::Analytics>().ProductAnalytics().SetUserProperty(name, bt::AnalyticsValue(flag));
}

void ConfigLoader::ResetConfig() {
  // The two setters follow because DeleteAll() is a call on CustomPrefs, while ABTest and
  // FixedData are in DeviceStorage when UsePrefs is false.
  CustomPrefs::DeleteAll();
  SetABTest("");
  SetFixedData("");
}

// -- fetch -----------------------------------------------------------------------------------

std::string ConfigLoader::ConfigUrl() const {
  std::string path = gameConfigPath;
  const std::string marker = "{project_name}";
  // Only the first marker is replaced, and a path without one is used as it stands. With the
  // default members the path becomes "config/ProjectName/1.0.json".
  if (size_t at = path.find(marker); at != std::string::npos) path.replace(at, marker.size(), ConfigProjectName);
  return gameConfigHost + path;
}

bt::Routine ConfigLoader::Fetch() {
  if (gameConfigHost.empty()) {
    bt::Log::Info("Config Loader: no endpoint is set; the stored values apply");
    co_return;
  }
  bt::HttpRequest request;
  request.url = ConfigUrl();
  request.timeoutSeconds = static_cast<float>(requestTimeout);
  request.maxResponseBytes = kMaxDocumentBytes;
  // The callback and this routine share ownership of the slot, so a response that arrives after
  // the routine has been destroyed still has somewhere valid to go. The optional doubles as the
  // signal: it is empty until the callback fills it.
  auto result = std::make_shared<std::optional<bt::HttpResponse>>();
  GetEngine().Service<bt::HttpClient>().Send(std::move(request), [result](const bt::HttpResponse& r) { *result = r; });
  // A named awaiter: GCC 12 mishandles the lifetime of temporaries in a co_await operand,
  // and a capture with a destructor (the shared result) does not survive that.
  bt::WaitUntil arrived([result] { return result->has_value(); });
  co_await arrived;
  // The reference stays valid to the end of the routine, because `result` lives in the coroutine's
  // frame.
  const bt::HttpResponse& response = **result;
  // `completed` is false when no HTTP response came back at all; an error status is a completed
  // response and is handled separately below.
  if (!response.completed) {
    bt::Log::Error("Config Loader Network Error: " + response.error);
    co_return;
  }
  // An error page is not a configuration, whatever it holds.
  if (response.IsHttpError()) {
    bt::Log::Error("Config Loader Network Error: HTTP status " + std::to_string(response.status));
    co_return;
  }
  Receive(response.body);
}

// Base values come from the new document, the variant list from the stored one if that has a list.
// If the stored document lists A and B, and the new one lists B and C with a delay of 30, then the
// delay of 30 is applied but A and B remain the variants.
void ConfigLoader::Receive(const std::string& json) {
  std::string why;
  std::optional<GameConfigUpdate> update = GameConfigUpdate::Parse(json, &why);
  if (!update) {
    bt::Log::Error("Config Loader: the document is not a configuration ({}); nothing is applied", why);
    return;
  }
  std::optional<GameConfigUpdate> fixed;
  // Read before anything is written, so that the first document can be told from later ones.
  const std::string stored = FixedData();
  if (!stored.empty()) {
    fixed = GameConfigUpdate::Parse(stored, &why);
    // A stored document that no longer parses would stop every later launch here: replace it.
    if (!fixed) bt::Log::Warning("Config Loader: the stored FixedData does not parse ({}); it is replaced", why);
  }
  if (!fixed) {
    SetFixedData(json);
    fixed = update;
  }
  if (update->ABTestConfig && !update->ABTestConfig->empty()) {
    // Tests whether the list is present, not whether it has entries: a stored list that is empty
    // also replaces the new one.
    if (fixed->ABTestConfig) {
      update->ABTestConfig = fixed->ABTestConfig;
    } else {
      // The stored document had no list, so the new document becomes the fixed one as a whole.
      // `fixed` is a local copy; only SetFixedData() makes the change last.
      fixed->ABTestConfig = update->ABTestConfig;
      SetFixedData(json);
    }
  }
  ConfigApply(*update);
}

// -- apply -----------------------------------------------------------------------------------

void ConfigLoader::ConfigApply(const GameConfigUpdate& config) {
  // The base values go first, because a variant is a full set that overwrites them. In the other
  // order the variant would have no effect.
  ConfigApplyVariables(config);
  // A named static keeps both branches of the conditional below lvalues of the same type, so
  // `variants` refers to a list without copying it.
  static const std::vector<GameConfigUpdateNested> kNone;
  const std::vector<GameConfigUpdateNested>& variants = config.ABTestConfig ? *config.ABTestConfig : kNone;
  // With no variant to draw from, the draw is skipped (the base values stand).
  if (ABTest().empty() && !variants.empty())
    SetABTest(variants[static_cast<size_t>(m_variantRandom.Range(0, static_cast<int>(variants.size())))].ABTestVariant);
  // Read back from storage, so an assignment from an earlier launch and one drawn just now take
  // the same path.
  const std::string chosen = ABTest();
  bool found = false;
  for (const GameConfigUpdateNested& variant : variants) {
    // If two variants share a name, the first one in the list is applied.
    if (variant.ABTestVariant != chosen) continue;
    ConfigApplyVariables(variant);
    found = true;
    break;
  }
  // The assigned name is not in the list, or there is no list. Clearing it lets the next document
  // that has variants draw again; the base values applied above stay in force.
  if (!found) SetABTest("");
  bt::Log::Info("ABTest = " + ABTest());
}

// Runs once for the base values and once more for a matching variant, so each step must tolerate
// being repeated with different values.
void ConfigLoader::ConfigApplyVariables(const GameConfigUpdateNested& config) {
  SetDelayBetweenAdsInSeconds(config.DelayBetweenAdsInSeconds);
  // Without an advertising manager the interval is only stored, not handed on.
  if (AdsManager* ads = AdsManager::Instance())
    ads->limitInterstitialFrequency = static_cast<float>(DelayBetweenAdsInSeconds());
  bt::Log::Info("DelayBetweenAdsInSeconds = " + std::to_string(DelayBetweenAdsInSeconds()));
  SetStartAdsFromLevelStarts(config.StartAdsFromLevelStarts);
  bt::Log::Info("StartAdsFromLevelStarts = " + std::to_string(StartAdsFromLevelStarts()));
  SetLevelForRateUs(config.LevelForRateUs);
  bt::Log::Info("LevelForRateUs = " + std::to_string(LevelForRateUs()));
  SetRevive(config.Revive);
  bt::Log::Info(std::string("Revive = ") + (Revive() ? "True" : "False"));
}

}  // namespace Ravelin
