// Fetches the remote configuration once per launch (GET gameConfigHost + gameConfigPath, 5 s),
// stores its values in the preference store and hands the interstitial interval to the
// advertising manager. The first document received is kept as "FixedData", so that the A/B
// variant list an installation was assigned from stays stable when later documents change it;
// the variant is drawn once and kept as "ABTest". A failed fetch, an HTTP error status or a
// document that does not parse changes nothing: the stored values of earlier runs stay.
// The endpoint is the setting "remote_config_endpoint" (empty: no fetch), the project's name
// the setting "project_name".
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "remote/GameConfigUpdate.h"

namespace bt {
class Config;
class Scene;
}  // namespace bt

namespace Ravelin {

class ConfigLoader : public bt::Behaviour {
 public:
  static ConfigLoader* Instance() { return s_instance; }
  /// A persistent loader configured from the build settings; it fetches when first started.
  static ConfigLoader* Create(bt::Scene& scene, const bt::Config& settings);

  bool UsePrefs = false;
  std::string ConfigProjectName = "ProjectName";
  int32_t retries = 2;
  /// Time-out of the fetch [s].
  int32_t requestTimeout = 5;
  float reqestAbortTimeout = 8.0f;
  /// Scheme and host of the endpoint, ending in "/"; empty: no fetch.
  std::string gameConfigHost;
  std::string gameConfigPath = "config/{project_name}/1.0.json";
  /// Longest document accepted [bytes].
  static constexpr size_t kMaxDocumentBytes = 64 * 1024;

  std::string FixedData() const;
  void SetFixedData(const std::string& value);
  std::string ABTest() const;
  void SetABTest(const std::string& value);
  int DelayBetweenAdsInSeconds() const;
  void SetDelayBetweenAdsInSeconds(int value);
  int StartAdsFromLevelStarts() const;
  void SetStartAdsFromLevelStarts(int value);
  int LevelForRateUs() const;
  void SetLevelForRateUs(int value);
  bool Revive() const;
  void SetRevive(bool value);

  void ConfigApply(const GameConfigUpdate& config);
  void ConfigApplyVariables(const GameConfigUpdateNested& config);
  /// The URL fetched: gameConfigHost + gameConfigPath with the project's name.
  std::string ConfigUrl() const;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  bt::Routine Fetch();
  /// Steps 4-7 of a fetch: the body of a successful response.
  void Receive(const std::string& json);
  void ResetConfig();
  void SetUserProperty(const std::string& name, const std::string& text);
  void SetUserProperty(const std::string& name, bool flag);

  // The variant draw: seeded from the engine's generator at creation, so that when the
  // response arrives (a frame the network decides) does not shift the game's own draws.
  bt::Random m_variantRandom;
  static inline ConfigLoader* s_instance = nullptr;
};

}  // namespace Ravelin
