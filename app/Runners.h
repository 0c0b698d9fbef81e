// The ways the executable runs, one file each, and the game's boot shared by all of them.
#pragma once

#include "AppOptions.h"

namespace bt {
class Engine;
}

/// Sets up a fresh engine for the game: assets folder, settings, preference store, data,
/// scenes; then loads the first scene.
bool BootGame(bt::Engine& engine, const AppOptions& options);

int RunWindow(const AppOptions& options);     // WindowRunner.cpp
int RunHeadless(const AppOptions& options);   // HeadlessRunner.cpp
int RunCheckData(const AppOptions& options);  // CheckData.cpp
