// The device services of the game at boot: the local-notification schedule (kept in the data
// folder) and, from the first start on, its rescheduling on pause, resume and quit.
#pragma once

#include <string>

namespace bt {
class Config;
class Engine;
}  // namespace bt
class DataRoster;

void DeviceServicesBoot(bt::Engine& engine, const bt::Config& config, const DataRoster& roster,
                        const std::string& dataDir);
