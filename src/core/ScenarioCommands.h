// Commands a game folder adds to the scenario language (docs/scenarios.md): the runner keeps the
// language and its own commands, and looks a folder's up here by its first word.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

namespace gb {

class Engine;

/// A command used wrongly (wrong words, or a scene it cannot run in): the script's mistake.
struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A command that found the game not as it should be (a button it must press is hidden): counts
/// as a failed check, and the script goes on.
struct ScenarioFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScenarioCommands {
 public:
  /// Runs on the launched engine with the line's words, the command's own first; throws
  /// ScenarioError for a script mistake.
  using Run = std::function<void(Engine& engine, const std::vector<std::string>& words)>;
  struct Command {
    std::string usage;
    Run run;
  };

  /// What a check found: whether it holds, and what was there (for the failure message).
  struct Outcome {
    bool passed = false;
    std::string actual;
  };
  /// A form of "expect WORD ...": runs with the line's words after "expect" (WORD first);
  /// throws ScenarioError for a script mistake.
  using Check = std::function<Outcome(Engine& engine, const std::vector<std::string>& words)>;

  void Add(const std::string& name, std::string usage, Run run);
  /// The command of that name, or null.
  const Command* Find(const std::string& name) const;
  const std::map<std::string, Command>& all() const { return commands_; }

  void AddCheck(const std::string& word, Check check);
  /// The check of "expect WORD ...", or null.
  const Check* FindCheck(const std::string& word) const;

  /// An expression "WORD ..." of expect and until: reads a value from the line's words of the
  /// expression (WORD first); throws ScenarioError for a script mistake.
  using Read = std::function<Value(Engine& engine, const std::vector<std::string>& words)>;
  void AddValue(const std::string& word, Read read);
  /// The expression starting with WORD, or null.
  const Read* FindValue(const std::string& word) const;

 private:
  std::map<std::string, Command> commands_;
  std::map<std::string, Check> checks_;
  std::map<std::string, Read> values_;
};

}  // namespace gb
