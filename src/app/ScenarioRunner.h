// Runs a scenario script against the headless game: one command per line, '#' comments,
// "quoted" arguments. The language is described in docs/scenarios.md.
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
#include "platform/engine/Value.h"
#include "platform/vehicle/PedalButton.h"

namespace gb {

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
  /// expect event NAME count N, expect ad banner|largebanner visible|hidden,
  /// expect ad floored|simple|video shown N
  void ExpectService(const Tokens& t);
  /// hold gas|brake|left|right SECONDS, press / release of the same pedals
  void Hold(const Tokens& t);
  void Press(const Tokens& t);
  void Release(const Tokens& t);
  /// expect vehicle speed|position|kinematic ...
  void ExpectVehicle(const Tokens& t);
  PedalButton* PedalNamed(const Token& name);

  // Expressions and values.
  Value Evaluate(const Tokens& expression);
  bool Compare(const Value& actual, const std::string& op, const Token& expected);
  struct FieldRef;
  FieldRef ResolveRef(const std::string& ref);
  GameObject* ObjectNamed(const std::string& name);
  GameObject* ObjectOf(const std::string& refOrName);
  static Value ParseLiteral(const Token& token);

  void RunFrames(int64_t count);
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
  std::map<std::string, Command> commands_;
  std::string file_;
  int line_ = 0;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace gb
