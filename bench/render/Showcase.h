// A close look at every kind of drawing the renderer offers, for screenshots:
// beamtown_render_bench --showcase FILE.
#pragma once

namespace bt {
class Engine;
}

void BuildShowcase(bt::Engine& engine);
