// A saucer's flight state: descending after a (re)spawn, waiting for the round, flying.
#pragma once

#include <cstdint>

enum class MoveState : int32_t { Arrive = 0, Ready = 1, Fly = 2, Death = 3 };

const char* ToString(MoveState state);
