/*
 * Holds at most one open SDL controller and sends it timed rumbles. Open starts the SDL subsystem
 * before it constructs the object, so the destructor's quit always matches a successful start.
 * Rumble goes through FindController, which keeps, replaces or looks for the handle.
 */
#include "platform/haptics/SdlHapticsBackend.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace bt {

namespace {
// SDL strengths run from 0 to 0xFFFF: this is about three eighths of full strength, the next about
// three quarters.
constexpr Uint16 kLowMotor = 0x6000;   // the heavy motor, kept soft
constexpr Uint16 kHighMotor = 0xC000;  // the light motor carries short taps
}  // namespace

std::unique_ptr<SdlHapticsBackend> SdlHapticsBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    if (error) *error = std::string("SDL game controllers: ") + SDL_GetError();
    return nullptr;
  }
  auto backend = std::make_unique<SdlHapticsBackend>(OpenKey{});
  // The result is ignored on purpose: having no controller yet is no failure, as Rumble searches
  // again.
  backend->FindController();
  return backend;
}

SdlHapticsBackend::~SdlHapticsBackend() {
  // The handle must be closed while the subsystem still runs.
  if (m_controller) SDL_GameControllerClose(m_controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlHapticsBackend::FindController() {
  if (m_controller && SDL_GameControllerGetAttached(m_controller)) return true;
  // An unplugged controller leaves a non-null handle, which has to be closed before the search
  // overwrites it.
  if (m_controller) {
    SDL_GameControllerClose(m_controller);
    m_controller = nullptr;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    m_controller = SDL_GameControllerOpen(i);
    if (m_controller) {
      Log::Info("haptics: rumbling the game controller \"{}\"", SDL_GameControllerName(m_controller));
      return true;
    }
  }
  return false;
}

void SdlHapticsBackend::Rumble(int milliseconds) {
  if (milliseconds <= 0 || !FindController()) return;
  // A controller without rumble motors answers -1; there is nothing else to do then.
  SDL_GameControllerRumble(m_controller, kLowMotor, kHighMotor, static_cast<Uint32>(milliseconds));
}

void SdlHapticsBackend::Stop() {
  if (m_controller) SDL_GameControllerRumble(m_controller, 0, 0, 0);
}

}  // namespace bt
