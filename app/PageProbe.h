// What a browser test reads of the running game: Module._beamtown_probe() in the web build
// (exported by name, so this needs nothing of the browser).
#pragma once

namespace bt {
class Engine;
}

/// The engine the probe reads; the window run sets it (null: the probe answers {}).
void SetProbedEngine(bt::Engine* engine);

/// JSON: the screen's size in pixels, the screen-space widgets drawn this frame (name, x, y,
/// width, height in pixels, origin at the bottom left) and, during a round, the player's saucer
/// in the camera rig's frame (x right, z forward).
extern "C" const char* beamtown_probe();
