/*
 * Keeps three separate maps from a word to a function: commands, checks and expression readers.
 * Each has an add method that fills it and a find method that looks a word up, so one word may
 * name both a check and an expression. A found pointer leads into the map itself and stays valid
 * while other words are added.
 */
#include "core/ScenarioCommands.h"

#include <cassert>

namespace gb {

void ScenarioCommands::Add(const std::string& name, std::string usage, Run run) {
  // With asserts compiled out, a second Add under one name replaces the first command.
  assert(!commands_.count(name) && "A scenario command is added once.");
  commands_[name] = {std::move(usage), std::move(run)};
}

const ScenarioCommands::Command* ScenarioCommands::Find(const std::string& name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

void ScenarioCommands::AddCheck(const std::string& word, Check check) {
  assert(!checks_.count(word) && "A scenario check is added once.");
  checks_[word] = std::move(check);
}

const ScenarioCommands::Check* ScenarioCommands::FindCheck(const std::string& word) const {
  auto it = checks_.find(word);
  return it == checks_.end() ? nullptr : &it->second;
}

void ScenarioCommands::AddValue(const std::string& word, Read read) {
  assert(!values_.count(word) && "A scenario expression is added once.");
  values_[word] = std::move(read);
}

const ScenarioCommands::Read* ScenarioCommands::FindValue(const std::string& word) const {
  auto it = values_.find(word);
  return it == values_.end() ? nullptr : &it->second;
}

}  // namespace gb
