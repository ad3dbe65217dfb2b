/*
 * Launches scene 2 through a scenario script built from the level and vehicle, then answers
 * questions about the engine's active scene.
 */
#include "support/ParkingLevel.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "support/GameData.h"

namespace gb::test {

// Static because it runs in the constructor's initialiser list, before runner_ exists.
AppOptions ParkingLevel::Options(bool framesDrawn) {
  AppOptions options = GameDataOptions();
  options.headlessScreenshots = framesDrawn;
  return options;
}

ParkingLevel::ParkingLevel(int level, int vehicle, const std::string& seed, bool framesDrawn)
    : runner_(Options(framesDrawn), out_) {
  // Preferences come before the launch line so the scene loads with them already set; a seed needs
  // its own final newline.
  Run(seed + "pref set int Mode1Level " + std::to_string(level) + "\n" +
      "pref set int _CurrentVarno " + std::to_string(vehicle) + "\n" +
      "pref set string Mode Parking\nlaunch 2\n");
}

int ParkingLevel::Run(const std::string& script) { return runner_.RunText(script, "level"); }

Scene& ParkingLevel::scene() { return Engine::Current().activeScene(); }

GameObject& ParkingLevel::Named(const std::string& name) {
  GameObject* object = scene().Find(name, true);
  if (!object) throw std::runtime_error("the parking scene has no object named '" + name + "'");
  return *object;
}

bool ParkingLevel::InFront(const std::string& name) {
  Transform& t = Named(name).transform();
  // Later siblings draw on top, so the last child is in front; an object without a parent gives
  // false.
  return t.parent() && t.parent()->children().back() == &t;
}

}  // namespace gb::test
