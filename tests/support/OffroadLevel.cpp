/*
 * Turns a level and vehicle number into a scenario script that seeds the store and launches scene
 * 3, then looks objects up in the engine's active scene.
 */
#include "support/OffroadLevel.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "support/GameData.h"

namespace gb::test {

OffroadLevel::OffroadLevel(int level, int vehicle, const std::string& seed)
    : runner_(GameDataOptions(), out_) {
  // The seed is joined as is, so it must end with a newline; the level, vehicle and mode set after
  // it override its values.
  Run(seed + "pref set int Mode2Level " + std::to_string(level) + "\n" +
      "pref set int _CurrentVarno " + std::to_string(vehicle) + "\n" +
      "pref set string Mode OffRoad\nlaunch 3\n");
}

int OffroadLevel::Run(const std::string& script) { return runner_.RunText(script, "level"); }

Scene& OffroadLevel::scene() { return Engine::Current().activeScene(); }

GameObject& OffroadLevel::Named(const std::string& name) {
  GameObject* object = scene().Find(name, true);
  if (!object) throw std::runtime_error("the offroad scene has no object named '" + name + "'");
  return *object;
}

}  // namespace gb::test
