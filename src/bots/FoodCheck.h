// Looks for prey around the bot: the smaller abductable thing (or saucer, or booster, by
// target type) nearest by path over the navigation data, within the type's search radius.
#pragma once

#include <vector>

#include "bots/AbstractCheck.h"
#include "platform/nav/NavMeshTypes.h"

namespace bt {
class Collider;
}
class AbductedItem;

class FoodCheck : public AbstractCheck {
 public:
  /// Paths this long or longer are never chosen [world units].
  static constexpr float kMaxPathLength = 1000.0f;

  TargetType m_targetType = TargetType::food;
  /// Reused by every candidate of a search.
  bt::NavMeshPath path;

  bool Check(DecisionHandler& AICore) override;

 private:
  struct Candidate {
    AbductedItem* item;
    bt::Vector3 at;    // on the ground
    float straight;    // horizontal distance from the bot
    size_t order;      // place in the physics query's answer
  };
  bool Wanted(const AbductedItem& item, const DecisionHandler& AICore) const;
  bool Reaches(float reach, bt::Vector3 target) const;

  std::vector<bt::Collider*> m_found;
  std::vector<Candidate> m_candidates;
};
