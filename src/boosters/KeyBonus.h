// A key picked up by a saucer: a marker holding the key pick-up's indicator.
#pragma once

#include "boosters/Bonus.h"

class KeyBonus : public Bonus {};
