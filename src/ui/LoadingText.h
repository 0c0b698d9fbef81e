// The loading text's dots: one, two, three, then none again, a step every `m_switchTime`
// seconds of real time, for as long as the loading screen is shown (opacity above 0.9). The
// text's own trailing dots are dropped: these are the ones it animates.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class PanelGroup;
class Text;
}  // namespace bt

namespace Ravelin {

class LoadingText : public bt::Behaviour {
 public:
  bt::Ref<bt::Text> myText;
  /// [s of real time, limit: > 0]
  float m_switchTime = 0.4f;
  std::string textBuilder;
  bt::Ref<bt::PanelGroup> group;
  std::string startText;

  void OnStart() override;
  /// Restarts the dots from the text the label had at start.
  void StartLoading();

 private:
  bt::Routine Dots();
  bt::RoutineId m_dots = bt::kNoRoutine;
};

}  // namespace Ravelin
