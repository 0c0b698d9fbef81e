// The name tags' canvas and tag template, built in code: a tag is a small world-space panel —
// rank icon and name over a growth bar — with a fire beside it.
#pragma once

#include "platform/core/Scene.h"

class UFO_NameIndicator_Logic;

namespace NameIndicatorTemplates {
/// One tag with its UFO_NameIndicator_Element.
bt::Template Indicator();
/// The world-space canvas "NameIndicators" with its logic, hidden until a round starts.
UFO_NameIndicator_Logic* BuildNameIndicators(bt::Scene& scene);
}  // namespace NameIndicatorTemplates
