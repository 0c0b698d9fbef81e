// The device services of the game at boot: the silent game-services sign-in, the share service
// with the store link, the debug panel's unlock word (checked once here), and the local
// notification schedule (kept in the data folder), rescheduled on pause, resume and quit.
#pragma once

#include <string>

namespace bt {
class Config;
class Engine;
}  // namespace bt
class DataRoster;

void DeviceServicesBoot(bt::Engine& engine, const bt::Config& config, const DataRoster& roster,
                        const std::string& dataDir);
