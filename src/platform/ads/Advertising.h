// The advertising service of the platform: holds the ad network the game talks to. A run
// installs the desktop house-ad network at boot; tests install a scripted one. Until one is
// installed the service answers with a network that never has an advertisement ready.
#pragma once

#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"

namespace bt {

class Advertising : public EngineService {
 public:
  explicit Advertising(Engine& engine);
  ~Advertising() override;

  /// Replaces the network (the old one is told to stop notifying first).
  void UseNetwork(std::unique_ptr<AdNetwork> network);
  AdNetwork& Network() { return *m_network; }
  void OnFrameEnd() override;

 private:
  std::unique_ptr<AdNetwork> m_network;
};

}  // namespace bt
