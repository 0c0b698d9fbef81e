// The version of what a round decides from its seed, store and inputs. Raise it with every
// change that makes the same seed and inputs play differently (steering, tuning, the order of
// anything play depends on), not with changes of drawing, sound or screens: a replay plays back
// only on the simulation version that recorded it, in any build type and on any platform.
#pragma once

#include <cstdint>

constexpr uint32_t kSimulationVersion = 1;
