// The game's version: one string, set once by the build (the project version in CMakeLists.txt),
// read by `beamtown --version`, the replay header, analytics ("app_version") and the package.
#pragma once

namespace bt {

/// The game's release version, e.g. "1.0.0".
const char* GameVersion();

}  // namespace bt
