// The chest room as the game shows it: a title, three chests in a row (each a turning chest
// model over its plate, how it opens, and what came out of it), the continue button, and in
// a room of key chests the button for more keys.
#pragma once

#include "platform/core/Scene.h"

namespace ChestRoomTemplates {
enum class ChestKind { ForAds, ForKeys };

/// The room template; the shipped game uses chests of the advertisement kind.
bt::Template Room(ChestKind kind = ChestKind::ForAds);
/// The chest model: a root with the chest's state machine and a hinged "Lid".
bt::Template Chest();
}  // namespace ChestRoomTemplates
