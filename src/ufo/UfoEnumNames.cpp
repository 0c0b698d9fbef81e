/*
 * Turns item types and movement states into fixed text that matches the enumerator names; the
 * returned literals need no freeing.
 */
#include "data/AbductedItemType.h"
#include "ufo/MoveState.h"

const char* ToString(AbductedItemType type) {
  switch (type) {
    case AbductedItemType::simple: return "simple";
    case AbductedItemType::player: return "player";
    case AbductedItemType::gem: return "gem";
    case AbductedItemType::key: return "key";
    case AbductedItemType::speed_bonus: return "speed_bonus";
    case AbductedItemType::size_bonus: return "size_bonus";
    case AbductedItemType::destroy_bonus: return "destroy_bonus";
    case AbductedItemType::human: return "human";
    case AbductedItemType::building: return "building";
    case AbductedItemType::tree: return "tree";
    case AbductedItemType::bot: return "bot";
  }
  // Reached only by a value outside the cases above, such as one cast from a number, so callers
  // never receive null.
  return "unknown";
}

// Has no default case, which lets compilers warn when a new state lacks a name.
const char* ToString(MoveState state) {
  switch (state) {
    case MoveState::Arrive: return "Arrive";
    case MoveState::Ready: return "Ready";
    case MoveState::Fly: return "Fly";
    case MoveState::Death: return "Death";
  }
  return "unknown";
}
