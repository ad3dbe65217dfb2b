// Runs a scenario script against the game, headless or in a real window: one command per line,
// '#' comments, "quoted" arguments. The language is described in docs/scenarios.md. Headless,
// taps and keys reach the game's UI and Input directly; in a window they go into SDL's event
// queue and take the player's path.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScriptedInput.h"
#include "platform/engine/Value.h"
#include "platform/vehicle/PedalButton.h"

namespace gb {

class WindowSession;

class ScenarioRunner {
 public:
  static constexpr int kExitPassed = 0;
  static constexpr int kExitFailed = 1;
  static constexpr int kExitScriptError = 2;

  /// `options` as from the command line; without a data folder the run gets a fresh temporary one.
  ScenarioRunner(AppOptions options, std::ostream& out);
  ~ScenarioRunner();

  int RunFile(const std::filesystem::path& file);
  /// Runs script text; `fileName` is used in messages.
  int RunText(const std::string& text, const std::string& fileName);

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  /// The game, once `launch` has run; for tests that look further than a script can.
  GameApp* app() { return app_.get(); }

 private:
  struct Token {
    std::string text;
    bool quoted = false;
  };
  using Tokens = std::vector<Token>;
  struct Command {
    const char* usage;
    std::function<void(const Tokens&)> run;
  };

  void InitCommands();
  void RunLine(const Tokens& tokens);
  static Tokens Tokenize(const std::string& line, std::string& error);

  // Commands.
  void Launch(const Tokens& t);
  void Wait(const Tokens& t);
  void Frames(const Tokens& t);
  void Until(const Tokens& t);
  void Call(const Tokens& t);
  void Tap(const Tokens& t);
  void Pref(const Tokens& t);
  void Expect(const Tokens& t);
  void Set(const Tokens& t);
  void DeviceCommand(const Tokens& t);
  void Type(const Tokens& t);
  void AdsCommand(const Tokens& t);
  /// key KEY: pressed and let go
  void Key(const Tokens& t);
  /// review later|stars N|submit: the rating sheet's buttons
  void Review(const Tokens& t);
  void Screenshot(const Tokens& t);
  /// expect event NAME count N, expect ad banner|largebanner visible|hidden,
  /// expect ad floored|simple|video shown N
  void ExpectService(const Tokens& t);
  /// hold gas|brake|left|right|KEY SECONDS, press / release of the same pedals or keys
  void Hold(const Tokens& t);
  void HoldKey(const KeyStroke& key, double seconds);
  void Press(const Tokens& t);
  void Release(const Tokens& t);
  /// expect vehicle speed|position|kinematic ...
  void ExpectVehicle(const Tokens& t);
  /// vehicle speed|rpm|maxrpm|gear|maxspeed|inwindow: the player's driven vehicle, any mode.
  Value VehicleValue(const std::string& what);
  PedalButton* PedalNamed(const Token& name);
  /// The key a pedal-or-key argument names; nothing for a pedal.
  std::optional<KeyStroke> KeyNamed(const Token& name);

  // Expressions and values.
  Value Evaluate(const Tokens& expression);
  bool Compare(const Value& actual, const std::string& op, const Token& expected);
  struct FieldRef;
  FieldRef ResolveRef(const std::string& ref);
  GameObject* ObjectNamed(const std::string& name);
  GameObject* ObjectOf(const std::string& refOrName);
  static Value ParseLiteral(const Token& token);

  void RunFrames(int64_t count);
  int64_t FramesFor(double seconds) const;
  /// `count` frames (at least one) after a key went down or up.
  void KeyFrames(int64_t count);

  // In a window: the player's input, pushed into SDL's queue, and where controls are.
  std::optional<Rect> ScreenRect(GameObject& object);
  /// Frames the pointer rests on a control before it presses, as a hand's does: the UI keeps
  /// the input for a frame or two after an overlay closes, and a press then would be lost.
  static constexpr int kRestFrames = 3;
  /// Moves there, rests, presses and lets go: frames after each, so the UI sees a whole click.
  void WindowClick(Vector2 at);
  /// Headless: a key goes to a focused text field, or else to Input and the UI's navigation.
  void HeadlessKey(const KeyStroke& key, bool down);
  void Key(const KeyStroke& key, bool down);
  Engine& engine();
  Device& device();
  PlayerPrefs& prefs();
  [[noreturn]] void ScriptError(const std::string& message) const;
  void Fail(const std::string& message);
  void CheckEngine();

  AppOptions options_;
  std::ostream& out_;
  std::optional<std::filesystem::path> tempDir_;
  std::unique_ptr<GameApp> app_;
  bool windowed_ = false;
  std::unique_ptr<WindowSession> session_;
  std::unique_ptr<ScriptedInput> scripted_;
  int reviewStars_ = 0;  // headless: the stars chosen on the rating sheet up now
  std::map<std::string, Command> commands_;
  std::string file_;
  int line_ = 0;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace gb
