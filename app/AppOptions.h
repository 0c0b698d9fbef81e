// Command-line flags of the beamtown executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
  bool help = false;
  bool version = false;     // print the game's version and exit
  bool headless = false;
  bool autoplay = false;
  bool checkData = false;
  int frames = -1;          // -1: until the round or the window ends
  float seconds = -1.0f;    // seconds of real time to run (simulated at a fixed frame time headless)
  int rounds = -1;          // > 0: play this many rounds (each a new load of the game scene), then exit
  uint64_t seed = 1;
  int mapLevel = -1;        // >= 0: choose the town's map set as for this player level
  std::string dataDir;      // empty: the user's data directory
  std::string assetsDir;    // empty: the built-in assets folder
  std::string configPath;   // empty: settings.cfg in the assets folder
  std::string screenshot;   // write a PNG of the last frame and exit
  bool fullscreen = false;  // window: start fullscreen (F11 toggles)
  bool vsync = true;        // window: wait for the display's refresh
  bool adTest = false;      // open the advertisement test screen over the game
  bool watchAd = false;     // ... and watch a rewarded video once one is ready
  int width = 1280;         // window: size in pixels (--size WxH)
  int height = 720;
  bool sizeGiven = false;   // --size was given: it wins over the remembered window size
  bool fixedStep = false;   // window: step a fixed 1/60 s per frame, as headless runs do
  bool stats = false;       // print frame-time and drawing figures at exit
  bool checkMarkers = false;  // headless: sample the booster markers for overlaps every 30 frames
  std::string record;       // write a replay of the run to this file
  std::string replay;       // play the replay in this file back and compare its result
  std::string clock;        // fixed-step runs: the clock starts at this UTC instant (empty: now)
};

/// Parses argv; on a fault returns nothing and fills `error`.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string* error);
const char* AppUsage();
