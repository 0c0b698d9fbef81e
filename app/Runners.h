// The ways the executable runs, one file each, and the game's boot shared by all of them.
#pragma once

#include <functional>
#include <string>

#include "AppOptions.h"

class DataFaults;
class DataRoster;
namespace bt {
class Engine;
}

/// Sets up a fresh engine for the game: assets folder, settings, preference store, data,
/// scenes; then loads the first scene.
bool BootGame(bt::Engine& engine, const AppOptions& options);

/// Loads every data asset from `assetsDir` (the built-in assets folder when empty) into
/// `roster`; false with `faults` filled on a fault. `root` gets the folder read.
bool LoadDataRoster(const std::string& assetsDir, DataRoster& roster, DataFaults& faults, std::string* root = nullptr);

int RunWindow(const AppOptions& options);     // WindowRunner.cpp
/// Headless rounds; each round's result line goes to `onRoundLine` when given, else to stdout
/// under --autoplay.
int RunHeadless(const AppOptions& options,
                const std::function<void(const std::string&)>& onRoundLine = {});  // HeadlessRunner.cpp
int RunCheckData(const AppOptions& options);  // CheckData.cpp
int RunSimulate(int argc, char** argv);       // SimulateRunner.cpp: beamtown simulate ...
