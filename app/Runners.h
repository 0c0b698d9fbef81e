// The ways the executable runs, one file each, and the game's boot shared by all of them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AppOptions.h"

class DataFaults;
class DataRoster;
namespace bt {
class Engine;
}
class ReplayRun;

/// Sets up a fresh engine for the game: assets folder, settings, preference store, data,
/// scenes; then loads the first scene. A recorded run's `replay` takes what starts it; a
/// replayed one gives it.
bool BootGame(bt::Engine& engine, const AppOptions& options, ReplayRun* replay = nullptr);

/// Loads every data asset from `assetsDir` (the built-in assets folder when empty) into
/// `roster`; false with `faults` filled on a fault. `root` gets the folder read.
bool LoadDataRoster(const std::string& assetsDir, DataRoster& roster, DataFaults& faults, std::string* root = nullptr);

/// The game in a window; the run keeps `replay` (a browser plays the frames after this returns).
int RunWindow(const AppOptions& options, std::unique_ptr<ReplayRun> replay);  // WindowRunner.cpp
/// Headless rounds; each round's result line goes to `onRoundLine` when given, else to stdout
/// under --autoplay.
int RunHeadless(const AppOptions& options, const std::function<void(const std::string&)>& onRoundLine = {},
                ReplayRun* replay = nullptr);  // HeadlessRunner.cpp
int RunCheckData(const AppOptions& options);  // CheckData.cpp
int RunSimulate(int argc, char** argv);       // SimulateRunner.cpp: beamtown simulate ...
