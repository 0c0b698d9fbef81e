/*
 * Opens and closes SDL game controllers as they come and go, and turns their state into the game's
 * input. Events go through Handle, which maps the start button to the P key; the left stick is
 * instead polled by FeedStick. Start must succeed before controllers are reported, and Stop undoes
 * it.
 */
#include "platform/window/Gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace bt {

namespace {

// SDL's axes run from -32768 to 32767 with +y towards the player; the game's stick has +y away.
Vector2 LeftStick(SDL_GameController* pad) {
  // Dividing by 32767 takes -32768 slightly past -1, hence the clamp.
  auto unit = [](Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); };
  return {unit(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
          -unit(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))};
}

}  // namespace

bool Gamepads::Start() {
  if (m_started) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("gamepad: game controllers cannot be used: {}", SDL_GetError());
    return false;
  }
  m_started = true;
  return true;
}

void Gamepads::Stop() {
  if (!m_started) return;
  // Handles are closed while the subsystem that owns them is still running.
  for (const Controller& c : m_controllers) SDL_GameControllerClose(c.handle);
  m_controllers.clear();
  m_fed = {};
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  m_started = false;
}

void Gamepads::Open(int deviceIndex) {
  // A device index can shift as devices come and go, while the instance id stays with the
  // connection, so duplicates are recognised by the id.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (std::any_of(m_controllers.begin(), m_controllers.end(), [&](const Controller& c) { return c.instanceId == id; }))
    return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning("gamepad: controller {} cannot be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  m_controllers.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), pad});
  const char* name = SDL_GameControllerName(pad);
  Log::Info("gamepad: {} connected", name ? name : "a controller");
}

void Gamepads::Close(int32_t instanceId, Input& input) {
  auto it = std::find_if(m_controllers.begin(), m_controllers.end(),
                         [&](const Controller& c) { return c.instanceId == instanceId; });
  if (it == m_controllers.end()) return;
  SDL_GameControllerClose(it->handle);
  m_controllers.erase(it);
  Log::Info("gamepad: a controller was disconnected");
  // A start button held while the controller went away is let go with it.
  input.FeedKeyUp(Key::P);
}

bool Gamepads::Handle(const SDL_Event& ev, Input& input) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(ev.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // For a removal SDL puts the instance id in this field, not the device index as for an
      // addition.
      Close(ev.cdevice.which, input);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_START) input.FeedKeyDown(Key::P);
      // Other buttons are reported as handled too, although they feed nothing.
      return true;
    case SDL_CONTROLLERBUTTONUP:
      if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_START) input.FeedKeyUp(Key::P);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      return true;  // read as state in FeedStick
    default:
      return false;
  }
}

void Gamepads::FeedStick(Input& input) {
  Vector2 stick;
  for (const Controller& c : m_controllers) {
    const Vector2 s = LeftStick(c.handle);
    // The stick pushed furthest wins, and a tie keeps the earlier controller. With no controller
    // left the result is zero, which recentres a stick that was held during the disconnect.
    if (s.SqrMagnitude() > stick.SqrMagnitude()) stick = s;
  }
  // Fed on change only: a resting stick adds nothing to a recording of the input.
  if (stick == m_fed) return;
  m_fed = stick;
  input.FeedStick(stick);
}

}  // namespace bt
