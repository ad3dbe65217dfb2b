// The window's input: every SDL event goes through here to the immediate-mode UI (the help
// panel, the ad and rating overlays), the input gate, the game's UI event system and Input.
// A text field with the keyboard gets the keys and SDL's text input; SDL text input is on only
// while one has it. Scripted runs push their taps, keys and text into SDL's queue, so they take
// this same path.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/input/InputGate.h"
#include "platform/input/TiltInput.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class Engine;
class EventSystem;
class GameWindow;

/// Numbers the fingers on the screen for the event system: each touch that goes down gets the
/// next id (the mouse is 0), kept until it lifts.
class Fingers {
 public:
  int64_t Down(SDL_TouchID touch, SDL_FingerID finger) { return ids_[{touch, finger}] = next_++; }
  /// The id of a finger that is down, or -1 for one that went down before the window saw it.
  int64_t Find(SDL_TouchID touch, SDL_FingerID finger) const {
    auto it = ids_.find({touch, finger});
    return it == ids_.end() ? -1 : it->second;
  }
  void Up(SDL_TouchID touch, SDL_FingerID finger) { ids_.erase({touch, finger}); }

 private:
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int64_t> ids_;
  int64_t next_ = 1;
};

class WindowInput {
 public:
  WindowInput();
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  /// Before the frame's events: whether the UI holds the input this frame.
  void BeginFrame(Engine& engine);
  /// Feeds one SDL event on; returns false when the player closes the window.
  bool HandleEvent(const SDL_Event& event, GameWindow& window, Engine& engine, Vector2 screen);
  /// After the events: the tilt steers while its scheme is chosen.
  void UpdateTilt();
  /// After the backend's new UI frame: the UI's pointer is where the window's mouse events put
  /// it (the backend alone reads the desktop's pointer, which scripted events do not move).
  void FeedUiPointer() const;
  /// After the game's frame: text input on while a text field has the keyboard, with the
  /// field's place on screen for an input method's window or an on-screen keyboard.
  void UpdateTextInput(Engine& engine, Vector2 screen);

  /// The controls sheet is up: F1 turns it on and off, Esc closes it.
  bool helpOpen = false;

 private:
  void KeyDown(const SDL_KeyboardEvent& key, GameWindow& window, EventSystem* events,
               Vector2 screen);
  void TextInput(const char* text, EventSystem* events, bool composing);
  void MouseButton(const SDL_MouseButtonEvent& button, EventSystem* events, Vector2 screen,
                   bool pointerToGame);
  void Finger(const SDL_Event& event, EventSystem* events, Vector2 screen, bool pointerToGame);
  void Gamepad(const SDL_Event& event, EventSystem* events, Vector2 screen);

  InputGate gate_;
  Fingers fingers_;
  TiltInput tilt_;
  SDL_Sensor* sensor_ = nullptr;
  SDL_JoystickID tiltPad_ = -1;  // the gamepad whose accelerometer tilts, if any
  // The mouse as its events left it, for the UI's pointer.
  bool mouseInWindow_ = false;
  Vector2 mouseAt_{};
  bool mouseHeld_ = false;
  // The text field SDL's text input is on for, and where it was on screen.
  Ref<GameObject> textField_;
  Rect textRect_{};
};

}  // namespace gb
