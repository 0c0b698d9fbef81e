// Samples a running game for booster edge markers that overlap each other, the HUD's panels,
// the banner or the player's saucer and tag (--check-markers); prints its figures at exit.
#pragma once

#include <string>

namespace bt {
class Engine;
}

class MarkerCheck {
 public:
  /// Looks at the screen as it stands after a frame.
  void Sample(bt::Engine& engine);
  /// "markers: S samples, M markers shown, P overlapping pairs".
  std::string Line() const;
  int OverlappingPairs() const { return m_pairs; }

 private:
  int m_samples = 0;
  int m_markers = 0;
  int m_pairs = 0;
  int m_boxes = 0;
};
