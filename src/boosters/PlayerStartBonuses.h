// The beginner's score bonus on the player's saucer: a player of level 1 or lower gets
// `_addingScore` extra points (and growth) for every abduction.
#pragma once

#include "platform/core/Behaviour.h"

class PlayerStartBonuses : public bt::Behaviour {
 public:
  int _addingScore = 0;
  void OnStart() override;
};
