/*
 * Returns the version macro as a string; compiling stops without it.
 */
#include "platform/config/GameVersion.h"

#ifndef BEAMTOWN_VERSION
#error "BEAMTOWN_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace bt {

const char* GameVersion() { return BEAMTOWN_VERSION; }

}  // namespace bt
