/*
 * Switches off the referenced line renderer at start; an empty reference is skipped.
 */
#include "world/Waypoints.h"

#include "platform/render/LineRenderer.h"

void Waypoints::OnStart() {
  if (auto* line = renderer.Get()) line->SetEnabled(false);
}
