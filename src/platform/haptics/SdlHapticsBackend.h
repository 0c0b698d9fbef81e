// Rumbles the first connected game controller through SDL; with none connected it does
// nothing. Controllers plugged in later are picked up at the next pulse.
#pragma once

#include <memory>
#include <string>

#include "platform/haptics/HapticsBackend.h"

struct _SDL_GameController;

namespace bt {

class SdlHapticsBackend : public HapticsBackend {
  struct OpenKey {
    explicit OpenKey() = default;
  };

 public:
  /// Starts SDL's game-controller support; nullptr (with `error`) if SDL cannot.
  static std::unique_ptr<SdlHapticsBackend> Open(std::string* error);
  explicit SdlHapticsBackend(OpenKey) {}
  ~SdlHapticsBackend() override;

  const char* Name() const override { return "sdl_gamecontroller"; }
  void Rumble(int milliseconds) override;
  void Stop() override;
  bool HasController() const { return m_controller != nullptr; }

 private:
  bool FindController();

  _SDL_GameController* m_controller = nullptr;
};

}  // namespace bt
