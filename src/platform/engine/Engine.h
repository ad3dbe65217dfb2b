// The frame loop and the services it owns: clocks, scenes, timed sequences, the preference
// store, the device and the random source. The same loop runs headless and in a window.
//
// One frame, in order (docs/frame-order.md):
//   Start of components that have not started
//   fixed steps (0..n by the accumulator; none while the time scale is 0):
//     FixedUpdate → systems' FixedStep (physics step, trigger and collision events)
//   Update → delayed calls → timed sequences → LateUpdate → OnGUI and systems' Gui → Render
//   end of frame: deferred destroys → scene switch → preference store commit
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ServiceLocator.h"
#include "platform/engine/Time.h"

namespace gb {

class Device;
class PlayerPrefs;
class SceneLoader;

struct EngineSettings {
  std::filesystem::path dataDir;  ///< holds scenes/build.json and the scene files it lists
  uint64_t seed = 1;
  double fixedDeltaTime = Time::kDefaultFixedDeltaTime;
};

class Engine {
 public:
  Engine(EngineSettings settings, const BindingRegistry& registry, PlayerPrefs& prefs,
         Device& device);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine, for the game's static Instance accessors. There is one at a time.
  static Engine& Current();
  static bool HasCurrent();

  Time& time() { return time_; }
  const BindingRegistry& registry() const { return registry_; }
  PlayerPrefs& prefs() { return prefs_; }
  Device& device() { return device_; }
  Random& random() { return random_; }
  QualitySettings& quality() { return quality_; }
  Scheduler& scheduler() { return scheduler_; }
  ServiceLocator& services() { return services_; }
  const ServiceLocator& services() const { return services_; }
  const std::filesystem::path& dataDir() const { return settings_.dataDir; }

  /// Builds scene `buildIndex` at once and makes it the active scene, as at application start.
  void Launch(int buildIndex = 0);
  void RunFrame(double realDeltaTime);

  // Scene flow. Only indices of the build list exist; a load of any other is logged and ignored.
  int sceneCountInBuild() const { return static_cast<int>(sceneFiles_.size()); }
  Scene& activeScene();
  Scene& survivors() { return *survivors_; }
  /// Replaces the whole scene at the end of the current frame; code after the call still runs
  /// in the old scene.
  void LoadScene(int buildIndex);
  /// Builds the scene over the coming frames and switches once built.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  /// Keeps a root object (and its children) alive across scene loads; a child is refused with a
  /// logged error and stays where it is.
  void DontDestroyOnLoad(GameObject& object);
  void Destroy(GameObject& object) { object.scene().Destroy(object); }
  void Destroy(Component& component) { component.scene().Destroy(component); }

  /// The first component of type T in the active scene, then among the survivors.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    if (T* found = activeScene().FindObjectOfType<T>(includeInactive)) return found;
    return survivors_->FindObjectOfType<T>(includeInactive);
  }
  GameObject* Find(std::string_view nameOrPath, bool includeInactive = false);
  GameObject* FindWithTag(std::string_view tag);

  /// Whether anything draws the game's frames (a window, or screenshots of a headless run).
  /// Effects whose state only the picture shows, such as where each particle is, move only
  /// while it is true; what scripts read (how many particles live) is kept either way.
  bool framesDrawn() const { return framesDrawn_; }
  void setFramesDrawn(bool drawn) { framesDrawn_ = drawn; }

  void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
  void RemoveSystem(EngineSystem& system);

  /// A fault that stops the run (a scene file that does not load); empty while all is well.
  const std::string& fatalError() const { return fatalError_; }
  /// Commits the preference store; called at scene changes and at quit, and by the frame loop.
  void CommitPrefs();

  // For GameObject and Scene: the lifecycle calls, each guarded so one failing component does
  // not stop the frame.
  void Wake(Component& component);     // Awake if due, then OnEnable if enabled
  void Disable(Component& component);  // OnDisable if owed
  void Sleep(
      Component& component);  // its object went inactive: Disable, and its timed sequences end
  void Retire(Component& component);  // OnDisable if owed, OnDestroy if awoken
  int64_t nextCreationOrder() { return ++creationOrder_; }

 private:
  /// The live components that take part in `pass`, or every live one for kEveryPass.
  const std::vector<Component*>& LiveComponents(FramePass pass);
  template <class F>
  void ForEachLiveComponent(FramePass pass, F&& f);
  void CollectLiveComponents();
  void RunStarts();
  void RunFixedSteps();
  void EndFrame();
  bool IsLoadableIndex(int buildIndex) const;
  void SwitchTo(std::unique_ptr<Scene> scene);
  std::filesystem::path SceneFile(int buildIndex) const;
  void Fail(const std::string& message);
  template <class F>
  void Guarded(Component& c, const char* moment, F&& f);

  EngineSettings settings_;
  const BindingRegistry& registry_;
  PlayerPrefs& prefs_;
  Device& device_;
  Time time_;
  Scheduler scheduler_{time_};
  Random random_;
  QualitySettings quality_;
  ServiceLocator services_;
  std::vector<std::string> sceneFiles_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<SceneLoader> asyncLoad_;
  int pendingImmediateLoad_ = -1;
  std::vector<EngineSystem*> systems_;
  std::vector<Component*> frameComponents_;  // reused every phase, so the loop does not allocate
  // The entries of frameComponents_ whose class overrides FixedUpdate, Update, LateUpdate and
  // OnGUI, each in the same order.
  std::vector<Component*> fixedUpdates_, updates_, lateUpdates_, guis_;
  uint64_t collectedVersion_ = UINT64_MAX;  // the LiveSetVersion frameComponents_ was made at
  uint64_t startedVersion_ = UINT64_MAX;    // the one at which every live component had started
  std::string fatalError_;
  bool framesDrawn_ = true;
  int64_t creationOrder_ = 0;
};

}  // namespace gb
