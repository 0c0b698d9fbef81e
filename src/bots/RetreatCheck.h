// Looks for a threat around the bot: the first saucer in range that is larger than the bot.
#pragma once

#include <vector>

#include "bots/AbstractCheck.h"
#include "platform/nav/NavMeshTypes.h"

namespace bt {
class Collider;
}

class RetreatCheck : public AbstractCheck {
 public:
  bt::NavMeshPath path;

  bool Check(DecisionHandler& AICore) override;

 private:
  std::vector<bt::Collider*> m_found;
};
