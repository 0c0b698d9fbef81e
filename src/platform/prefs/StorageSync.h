// Where the preference store's file is not on a disk of its own (a browser keeps it in memory
// and copies it to IndexedDB), a sync makes what was written so far survive a reload. The page
// also syncs every second and when it is hidden; the game asks for one after each round.
// On the desktop every write is already on disk and a sync does nothing.
#pragma once

namespace bt {

/// Starts copying the stored files to the browser's persistent storage (no-op on the desktop).
void SyncStorage();

}  // namespace bt
