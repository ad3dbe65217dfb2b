// A component that only writes down which lifecycle moments reached it, and a system that does
// the same for the frame-loop hooks; lifecycle tests read the shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"

namespace gb::test {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public Component {
 public:
  std::string label = "probe";
  int pings = 0;
  Ref<GameObject> partner;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }

  static void Bind(ClassBinder<Probe>& b) {
    b.field("label", &Probe::label);
    b.field("pings", &Probe::pings);
    b.field("partner", &Probe::partner);
    b.op("Ping", &Probe::Ping);
  }

 private:
  void Note(const char* moment) { Journal().push_back(label + "." + moment); }
};

class ProbeSystem : public EngineSystem {
 public:
  void OnSceneLoaded(Scene&) override { Journal().push_back("system.OnSceneLoaded"); }
  void FixedStep(double) override { Journal().push_back("system.FixedStep"); }
  void Gui() override { Journal().push_back("system.Gui"); }
  void Render() override { Journal().push_back("system.Render"); }
};

inline void RegisterProbe(BindingRegistry& registry) { registry.Add<Probe>("Probe"); }

/// A scene of one object per label, each with a Probe.
inline std::string ProbeScene(std::initializer_list<const char*> labels) {
  std::string objects;
  for (const char* label : labels) {
    if (!objects.empty()) objects += ",";
    objects += std::string(R"({"name": ")") + label +
               R"(", "components": [{"type": "Probe", "label": ")" + label + R"("}]})";
  }
  return R"({"name": "probes", "objects": [)" + objects + "]}";
}

}  // namespace gb::test
