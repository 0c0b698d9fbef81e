// The stored "SavedSkins" text: what reads back writes the same flags again.
#include "FuzzInput.h"
#include "core/Settings.h"

// Reads arbitrary text as saved flags, and whatever is accepted must survive being written and
// read once more.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Orbitra::Save save;
  if (!Orbitra::Save::FromJson(fuzz::Text(data, size), &save)) return 0;
  Orbitra::Save again;
  // Reads into a fresh object, so a flag lost in writing cannot linger from the first read.
  fuzz::Require(Orbitra::Save::FromJson(save.ToJson(), &again), "written flags read back");
  fuzz::Require(again.OpenedStandartSkins == save.OpenedStandartSkins &&
                    again.OpenedInChestSkins == save.OpenedInChestSkins &&
                    again.OpenedRanksSkins == save.OpenedRanksSkins,
                "the same flags after a round trip");
  return 0;
}
