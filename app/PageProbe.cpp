/*
 * Builds a JSON snapshot of the screen, its visible widgets and the saucer from the engine last
 * registered. Parts that are not available are left out instead of being reported as errors.
 */
#include "PageProbe.h"

#include <nlohmann/json.hpp>

#include <string>

#include "core/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "ufo/CameraRoot.h"

namespace {

// Not owned: it must be set back to null before the engine is destroyed, or the next probe reads a
// dead object.
bt::Engine* g_engine = nullptr;

}  // namespace

void SetProbedEngine(bt::Engine* engine) { g_engine = engine; }

extern "C" const char* beamtown_probe() {
  // Static so that the returned pointer outlives the call; the next call overwrites the text, so
  // the reader copies it first.
  static std::string text;
  nlohmann::ordered_json probe = nlohmann::ordered_json::object();
  if (g_engine) {
    const bt::Input& input = g_engine->Service<bt::Input>();
    probe["screen"] = {input.ScreenWidth(), input.ScreenHeight()};
    nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
    for (const bt::UIDrawItem& item : g_engine->Service<bt::UISystem>().BuildDrawList()) {
      // Leaves out world-space canvases, items without a graphic and those with an alpha of 0.01
      // or less.
      if (!item.canvas || !item.canvas->IsScreenSpace() || item.color.a <= 0.01f || !item.graphic) continue;
      const bt::Rect& r = item.screenRect;
      widgets.push_back({item.graphic->GetEntity().Name(), r.x, r.y, r.width, r.height});
    }
    probe["widgets"] = std::move(widgets);
    GameController* game = GameController::Instance();
    bt::Entity* saucer = game ? game->Player() : nullptr;
    // Needs both the saucer and the camera; otherwise the "saucer" key is absent.
    if (CameraRoot* camera = CameraRoot::Instance(); saucer && camera) {
      const bt::Entity& rig = camera->GetEntity();
      const bt::Vector3 at = saucer->Position();
      probe["saucer"] = {{"right", bt::Vector3::Dot(at, rig.Right())}, {"forward", bt::Vector3::Dot(at, rig.Forward())}};
    }
  }
  text = probe.dump();
  return text.c_str();
}
