// A sound clip, named after its file in assets/sounds/ ("Grow" is assets/sounds/Grow.wav).
// Clips compare by name; the sample data is loaded by the audio backend on first play.
#pragma once

#include <string>

namespace bt {

struct AudioClip {
  std::string Name;

  explicit operator bool() const { return !Name.empty(); }
  bool operator==(const AudioClip& other) const = default;
};

}  // namespace bt
