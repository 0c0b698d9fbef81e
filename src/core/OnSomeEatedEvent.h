// An empty payload of the typed event bus; nothing publishes it yet.
#pragma once

namespace Orbitra {

struct OnSomeEatedEvent {};

}  // namespace Orbitra
