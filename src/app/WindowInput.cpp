/*
 * Sorts SDL events into held state in Input, pointer, key and text calls on the UI's event system,
 * and tilt readings. HandleEvent shows each event to ImGui, then hands it on by type. BeginFrame
 * settles whether the game's input is captured, and the handlers and per-frame updates go by that
 * through the gate. UpdateTilt, FeedUiPointer and UpdateTextInput work from what earlier events
 * left behind. The event system may be absent, so its users check for null.
 */
#include "app/WindowInput.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "app/FocusPause.h"
#include "app/GameWindow.h"
#include "platform/ads/OverlayWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/SetControlScheme.h"

namespace gb {
namespace {

// Gives the same lower-case form as KeyStroke::Parse, "Return" becoming "return", so scripts and
// the keyboard agree on names.
std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return name;
}

// The prefix keeps a pad's "a" button apart from the keyboard's "a" key, since both go through the
// gate by name.
std::string ButtonName(Uint8 button) {
  return std::string("gamepad ") +
         SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
}

// SDL hands over memory that the caller must free, so the text is copied first.
std::string Clipboard() {
  char* text = SDL_GetClipboardText();
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

std::optional<GamepadAxis> PadAxis(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::TriggerRight;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The gate works on the one shared input state. The search ends at the first accelerometer that
// opens; one that fails to open leaves sensor_ null and the loop goes on.
WindowInput::WindowInput() : gate_(Input::state()) {
  // The device's own accelerometer, where it has one, tilts; a gamepad's may later.
  for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
  if (sensor_) log::info(std::string("tilt sensor: ") + SDL_SensorGetName(sensor_));
}

WindowInput::~WindowInput() {
  if (sensor_) SDL_SensorClose(sensor_);
}

void WindowInput::BeginFrame(Engine& engine) {
  Input::state().BeginFrame();
  // Under a full-screen overlay drawn last frame the keys and taps are the overlay's.
  if (gate_.SetCaptured(ImGui::GetIO().WantCaptureKeyboard || OverlayWindow::ModalShown()))
    if (EventSystem* events = engine.FindObjectOfType<EventSystem>()) events->CancelPointers();
}

void WindowInput::UpdateTilt() {
  float data[3];
  // The device's sensor is polled here, while a pad's readings arrive as events in Gamepad. A
  // failed read passes nothing on.
  if (sensor_ && SDL_SensorGetData(sensor_, data, 3) == 0)
    tilt_.SensorReading({data[0], data[1], data[2]});
  // Apply runs in either case and is told whether tilt steers, which needs the tilt scheme and
  // input that is not captured.
  bool steering = SetControlScheme::controlScheme == SetControlScheme::Tilt && !gate_.captured();
  tilt_.Apply(Input::state(), steering);
}

// ImGui takes these fields in at its NewFrame, so they must be set before that. Outside the window
// the position is left as it was. The button counts as down if either ImGui or our own events say
// so.
void WindowInput::FeedUiPointer() const {
  ImGuiIO& io = ImGui::GetIO();
  if (mouseInWindow_) io.MousePos = {mouseAt_.x, mouseAt_.y};
  io.MouseDown[0] = io.MouseDown[0] || mouseHeld_;
}

void WindowInput::UpdateTextInput(Engine& engine, Vector2 screen) {
  EventSystem* events = engine.FindObjectOfType<EventSystem>();
  // While input is captured no field counts as focused, so text input stops under an overlay and
  // starts again once the field has the keyboard back.
  InputField* field = events && !gate_.captured() ? events->focusedField() : nullptr;
  GameObject* object = field ? &field->gameObject() : nullptr;
  // SDL's text input is switched only when the field changes, not on every call.
  if (object != textField_.get()) {
    textField_ = object;
    // Forgets the old place, so that the new field's rectangle differs and is sent below.
    textRect_ = {};
    if (object)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  if (!object) return;
  for (const UiElement& e : UiLayout::Collect(events->InputScenes(), screen))
    if (e.object == object && !(e.rect == textRect_)) {
      // Remembered so SDL hears of the rectangle only when it moves; input methods place their
      // candidate window by it.
      textRect_ = e.rect;
      SDL_Rect r{static_cast<int>(e.rect.x), static_cast<int>(e.rect.y),
                 static_cast<int>(e.rect.width), static_cast<int>(e.rect.height)};
      SDL_SetTextInputRect(&r);
    }
}

// A key is offered in a fixed order: window keys, the open controls sheet, a focused text field,
// and last the gate with the UI's navigation. A taker that returns early hides the key from the
// rest, so the order matters.
void WindowInput::KeyDown(const SDL_KeyboardEvent& key, GameWindow& window, EventSystem* events,
                          Vector2 screen) {
  std::string name = KeyName(key.keysym.sym);
  bool windowKey = InputGate::IsWindowKey(name);
  // Without the repeat check a held F11 would keep switching between full screen and window.
  if (windowKey && !key.repeat) {
    if (name == "f11") window.ToggleFullscreen();
    if (name == "f1") helpOpen = !helpOpen;
  }
  // Esc closes the controls sheet first, before it pauses a level or leaves a text field.
  if (helpOpen && name == "escape" && !gate_.captured()) {
    // A repeat is swallowed too but does not close the sheet; that takes a fresh press.
    if (!key.repeat) helpOpen = false;
    return;
  }
  // The Command or Windows key counts as Ctrl, so Cmd+V and Ctrl+V look the same to a text field.
  KeyModifiers mods{(key.keysym.mod & KMOD_SHIFT) != 0,
                    (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0};
  // A text field with the keyboard takes every other key, repeats too (a held Backspace).
  if (!windowKey && events && !gate_.captured() &&
      TextEntry::KeyDown(*events, name, mods, Clipboard, screen))
    return;
  // The gate is told of repeats as well, but navigation moves once per press.
  if (gate_.KeyDown(name) && !key.repeat && events) events->NavigationKey(name, mods.shift, screen);
}

void WindowInput::TextInput(const char* text, EventSystem* events, bool composing) {
  InputField* field = events && !gate_.captured() ? events->focusedField() : nullptr;
  if (!field) return;
  if (composing) {
    // Unfinished input-method text replaces the previous composition instead of being typed.
    field->SetComposition(text);
  } else {
    // The composition goes first, or the finished text would stand beside its own draft.
    field->SetComposition("");
    field->Type(text);
  }
}

void WindowInput::MouseButton(const SDL_MouseButtonEvent& event, EventSystem* events,
                              Vector2 screen, bool pointerToGame) {
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // Left is 0, right is 1, and every other button counts as 2.
  int button = event.button == SDL_BUTTON_LEFT ? 0 : event.button == SDL_BUTTON_RIGHT ? 1 : 2;
  // Comes before the touch check below, so the mouse SDL makes from a finger still counts as a
  // held button, while the UI gets that press from Finger only.
  gate_.MouseButton(button, down);
  if (button == 0) mouseHeld_ = down;
  Vector2 at{static_cast<float>(event.x), static_cast<float>(event.y)};
  if (!events || button != 0 || event.which == SDL_TOUCH_MOUSEID) return;
  // A release always reaches the event system: it ends a press the game already has.
  if (!down)
    events->PointerUp(at, screen, EventSystem::kMouse);
  else if (pointerToGame)
    events->PointerDown(at, screen, EventSystem::kMouse);
}

void WindowInput::Finger(const SDL_Event& event, EventSystem* events, Vector2 screen,
                         bool pointerToGame) {
  // Finger positions come as fractions of the window.
  const SDL_TouchFingerEvent& f = event.tfinger;
  // In a window 1280 wide, 0.5 becomes 640.
  Vector2 at{f.x * screen.x, f.y * screen.y};
  if (event.type == SDL_FINGERDOWN) {
    // The finger gets its id even when the press is kept from the game; its later moves and
    // release are then still passed on.
    int64_t id = fingers_.Down(f.touchId, f.fingerId);
    if (events && pointerToGame) events->PointerDown(at, screen, id);
  } else if (int64_t id = fingers_.Find(f.touchId, f.fingerId); id >= 0 && events) {
    if (event.type == SDL_FINGERMOTION)
      events->PointerMove(at, screen, id);
    else
      events->PointerUp(at, screen, id);
  }
  // Forgotten only after the release was sent, since Find needs the entry.
  if (event.type == SDL_FINGERUP) fingers_.Up(f.touchId, f.fingerId);
}

void WindowInput::Gamepad(const SDL_Event& event, EventSystem* events, Vector2 screen) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but in the removal and sensor events it is the instance
      // id; that is why tiltPad_ stores the instance id. SDL reports a pad's input only once it is
      // opened.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        log::info(std::string("gamepad connected: ") + SDL_GameControllerName(pad));
        // A motion-sensing pad tilts when the device itself cannot.
        if (!sensor_ && tiltPad_ < 0 && SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
            SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0)
          tiltPad_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      }
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (event.csensor.which == tiltPad_ && event.csensor.sensor == SDL_SENSOR_ACCEL)
        tilt_.SensorReading({event.csensor.data[0], event.csensor.data[1], event.csensor.data[2]});
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Its buttons and sticks would otherwise stay where they were when it went.
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
        SDL_GameControllerClose(pad);
        log::info("gamepad disconnected");
      }
      // Axes are not kept per pad, so all of them go to zero whichever pad left.
      for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
        gate_.SetGamepadAxis(static_cast<GamepadAxis>(a), 0);
      if (event.cdevice.which == tiltPad_) {
        // With -1 the next motion-sensing pad to connect can take over the tilt.
        tiltPad_ = -1;
        tilt_.SensorLost();  // back to the mouse
      }
      Input::state().ReleaseAll();
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Axes without a counterpart are ignored. The value is scaled so that 32767 becomes 1.0 and
      // 16384 about 0.5.
      if (std::optional<GamepadAxis> axis = PadAxis(event.caxis.axis))
        gate_.SetGamepadAxis(*axis, event.caxis.value / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN: {
      std::string key = ButtonName(event.cbutton.button);
      // Navigation follows only if the gate lets the press through; a pad has no Shift, hence
      // false.
      if (gate_.KeyDown(key) && events) events->NavigationKey(key, false, screen);
      break;
    }
    case SDL_CONTROLLERBUTTONUP:
      gate_.KeyUp(ButtonName(event.cbutton.button));
      break;
    default:
      break;
  }
}

// Returns false only for SDL_QUIT, and true for everything else, handled or not.
bool WindowInput::HandleEvent(const SDL_Event& event, GameWindow& window, Engine& engine,
                              Vector2 screen) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  InputState& input = Input::state();
  EventSystem* events = engine.FindObjectOfType<EventSystem>();
  // A press on the help panel is the panel's; one under a full-screen overlay the overlay's.
  bool pointerToGame = gate_.PointerDownReachesGame() && !ImGui::GetIO().WantCaptureMouse;
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Lets go of whatever is held, so no key or pointer stays pressed while the player is in
        // another window.
        input.ReleaseAll();
        if (events) events->CancelPointers();
      }
      // Sent to the background, a running level waits for the player's resume.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        PauseRunningLevel(engine);
      // From here until the next motion FeedUiPointer leaves ImGui's pointer alone.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseInWindow_ = false;
      break;
    case SDL_KEYDOWN:
      KeyDown(event.key, window, events, screen);
      break;
    case SDL_KEYUP:
      // Releases go to the gate without any check here, so a key pressed before a capture can
      // still come up.
      gate_.KeyUp(KeyName(event.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      TextInput(event.text.text, events, /*composing=*/false);
      break;
    case SDL_TEXTEDITING:
      TextInput(event.edit.text, events, /*composing=*/true);
      break;
    case SDL_MOUSEMOTION:
      mouseInWindow_ = true;
      mouseAt_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      // Must come before the tilt and UI calls below, which read the new position back from input.
      input.MoveMouse(
          mouseAt_, {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
      // The mouse SDL makes from the first finger moves the view; the finger itself presses.
      // Held still while a button is down, so a click on a pedal at the edge is no full tilt.
      if (!input.GetMouseButton(0) && !input.GetMouseButton(1))
        tilt_.PointerAt(input.mousePosition().x, screen.x);
      if (events && event.motion.which != SDL_TOUCH_MOUSEID)
        events->PointerMove(input.mousePosition(), screen, EventSystem::kMouse);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(event.button, events, screen, pointerToGame);
      break;
    case SDL_MOUSEWHEEL:
      if (events && pointerToGame) {
        // A flipped wheel reports reversed values: y = 1 becomes -1 and the direction is the usual
        // one again.
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        events->Scroll(
            input.mousePosition(),
            {flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)},
            screen);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(event, events, screen, pointerToGame);
      break;
    default:
      // Gamepad ignores types it does not know, so any other event may end up here.
      Gamepad(event, events, screen);
      break;
  }
  return true;
}

}  // namespace gb
