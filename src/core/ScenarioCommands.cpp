#include "core/ScenarioCommands.h"

#include <cassert>

namespace gb {

void ScenarioCommands::Add(const std::string& name, std::string usage, Run run) {
  assert(!commands_.count(name) && "A scenario command is added once.");
  commands_[name] = {std::move(usage), std::move(run)};
}

const ScenarioCommands::Command* ScenarioCommands::Find(const std::string& name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

}  // namespace gb
