// What the haptics service needs of a device: a pulse of a given length, and stopping.
// Backends: NullHapticsBackend (no device; records calls) and SdlHapticsBackend (rumbles a
// connected game controller).
#pragma once

namespace bt {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual const char* Name() const = 0;
  /// Starts a pulse [milliseconds: > 0]; a new pulse replaces the running one.
  virtual void Rumble(int milliseconds) = 0;
  virtual void Stop() = 0;
};

}  // namespace bt
