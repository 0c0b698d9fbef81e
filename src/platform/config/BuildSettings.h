// The build settings as an engine service: the boot loads them once (settings.cfg of the
// assets folder, or --config FILE) and every subsystem reads them through
// engine.Service<bt::BuildSettings>().Values(). Until a file is loaded every key reads as
// absent, so each reader's default applies.
#pragma once

#include <string>

#include "platform/config/Config.h"
#include "platform/core/Engine.h"

namespace bt {

class BuildSettings : public EngineService {
 public:
  explicit BuildSettings(Engine& engine) : EngineService(engine) {}

  /// Reads the file; on a fault keeps what was there and fills `error`.
  bool Load(const std::string& path, std::string* error) { return m_values.LoadFile(path, error); }
  const Config& Values() const { return m_values; }
  Config& Values() { return m_values; }

 private:
  Config m_values;
};

}  // namespace bt
