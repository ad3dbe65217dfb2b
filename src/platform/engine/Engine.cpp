#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/device/Device.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/LiveSetVersion.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Gui.h"

namespace gb {
namespace {

Engine* g_current = nullptr;

// Same slack as the scheduler's: a sum of frame times may fall a hair short of a whole step.
constexpr double kStepSlack = 1e-9;

std::vector<std::string> ReadBuildList(const std::filesystem::path& dataDir) {
  std::filesystem::path file = dataDir / "scenes" / "build.json";
  nlohmann::json data = ReadJsonFile(file, "the list of scenes");
  if (!data.is_object() || !data.contains("scenes") || !data["scenes"].is_array())
    throw DataError(file.string() + ": expected {\"scenes\": [\"file.json\", ...]} in build order");
  std::vector<std::string> files;
  for (auto& entry : data["scenes"]) {
    if (!entry.is_string())
      throw DataError(file.string() + ": scene entries are file names, got " + JsonExcerpt(entry));
    files.push_back(entry.get<std::string>());
  }
  return files;
}

}  // namespace

Engine::Engine(EngineSettings settings, const BindingRegistry& registry, PlayerPrefs& prefs,
               Device& device)
    : settings_(std::move(settings)),
      registry_(registry),
      prefs_(prefs),
      device_(device),
      random_(settings_.seed) {
  assert(!g_current && "Only one engine runs at a time.");
  g_current = this;
  time_.setFixedDeltaTime(settings_.fixedDeltaTime);
  survivors_ = std::make_unique<Scene>(*this, Scene::kSurvivorsIndex, "DontDestroyOnLoad");
  survivors_->loaded_ = true;
  active_ = std::make_unique<Scene>(*this, Scene::kSurvivorsIndex, "(none)");
  try {
    sceneFiles_ = ReadBuildList(settings_.dataDir);
  } catch (const DataError& e) {
    Fail(e.what());
  }
}

Engine::~Engine() {
  active_->Unload();
  survivors_->Unload();
  active_.reset();
  survivors_.reset();
  CommitPrefs();
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "No engine is running.");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

Scene& Engine::activeScene() { return *active_; }

void Engine::Fail(const std::string& message) {
  if (fatalError_.empty()) {
    fatalError_ = message;
    log::error(message);
  }
}

std::filesystem::path Engine::SceneFile(int buildIndex) const {
  return settings_.dataDir / "scenes" / sceneFiles_[static_cast<size_t>(buildIndex)];
}

void Engine::Launch(int buildIndex) {
  assert(buildIndex >= 0 && "Scene indices start at 0.");
  if (!fatalError_.empty()) return;
  if (buildIndex >= sceneCountInBuild()) {
    Fail("there is no scene " + std::to_string(buildIndex) + " in data/scenes/build.json");
    return;
  }
  try {
    SwitchTo(SceneLoader(*this, buildIndex, SceneFile(buildIndex)).BuildAll());
  } catch (const DataError& e) {
    Fail(e.what());
  }
}

bool Engine::IsLoadableIndex(int buildIndex) const {
  if (buildIndex >= 0 && buildIndex < sceneCountInBuild()) return true;
  // Scene data can name any number: refuse it rather than load nothing.
  log::error("there is no scene " + std::to_string(buildIndex) +
             " to load (data/scenes/build.json lists " + std::to_string(sceneCountInBuild()) + ")");
  return false;
}

void Engine::LoadScene(int buildIndex) {
  if (IsLoadableIndex(buildIndex)) pendingImmediateLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  // A refused load gives an operation that never completes, as a load that never finishes would.
  if (!IsLoadableIndex(buildIndex)) return std::make_shared<AsyncOperation>();
  // A newer request replaces one still in flight; the old operation never completes.
  asyncLoad_ = std::make_unique<SceneLoader>(*this, buildIndex, SceneFile(buildIndex));
  return asyncLoad_->operation();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (&object.scene() == survivors_.get()) return;
  // Scene data may put a service under another object; it cannot leave its parent behind.
  if (object.transform().parent()) {
    log::error("'" + object.name + "' is a child of '" +
               object.transform().parent()->gameObject().name +
               "': only a root object survives scene loads, so it stays in scene '" +
               object.scene().name() + "'");
    return;
  }
  object.scene().MoveTo(object, *survivors_);
}

GameObject* Engine::Find(std::string_view nameOrPath, bool includeInactive) {
  if (GameObject* found = active_->Find(nameOrPath, includeInactive)) return found;
  return survivors_->Find(nameOrPath, includeInactive);
}

GameObject* Engine::FindWithTag(std::string_view tag) {
  if (GameObject* found = active_->FindWithTag(tag)) return found;
  return survivors_->FindWithTag(tag);
}

void Engine::RemoveSystem(EngineSystem& system) { std::erase(systems_, &system); }

template <class F>
void Engine::Guarded(Component& c, const char* moment, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::error(std::string(c.className()) + "." + moment + " on '" + c.gameObject().name +
               "' failed: " + e.what());
  }
}

void Engine::Wake(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  if (c.enabled_ && !c.enableNotified_ && !c.destroyRequested_ &&
      c.gameObject().activeInHierarchy()) {
    c.enableNotified_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void Engine::Disable(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::Sleep(Component& c) {
  Disable(c);
  scheduler_.StopAll(c);
}

void Engine::Retire(Component& c) {
  Sleep(c);
  scheduler_.CancelInvoke(c, {});
  if (c.awoken_) {
    c.awoken_ = false;
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
}

void Engine::CollectLiveComponents() {
  uint64_t version = LiveSetVersion::current();
  if (version == collectedVersion_) return;
  collectedVersion_ = version;
  frameComponents_.clear();
  // Room for every component the scenes hold, live or not: one that wakes later takes no block.
  size_t all = 0;
  for (Scene* scene : {survivors_.get(), active_.get()})
    for (auto& object : scene->objects_) all += object->components_.size();
  frameComponents_.reserve(all);
  for (std::vector<Component*>* pass : {&fixedUpdates_, &updates_, &lateUpdates_, &guis_}) {
    pass->clear();
    pass->reserve(all);
  }
  for (Scene* scene : {survivors_.get(), active_.get()})
    for (auto& object : scene->objects_)
      // The object's hierarchy is walked once for all its components: asking each component
      // would walk it again per component, which on a full course was a fifth of a frame.
      if (!object->components_.empty() && object->activeInHierarchy())
        for (auto& component : object->components_)
          if (component->enabled_ && !component->destroyRequested_) {
            Component* c = component.get();
            frameComponents_.push_back(c);
            if (c->framePasses_ & kFixedUpdatePass) fixedUpdates_.push_back(c);
            if (c->framePasses_ & kUpdatePass) updates_.push_back(c);
            if (c->framePasses_ & kLateUpdatePass) lateUpdates_.push_back(c);
            if (c->framePasses_ & kGuiPass) guis_.push_back(c);
          }
}

const std::vector<Component*>& Engine::LiveComponents(FramePass pass) {
  CollectLiveComponents();
  switch (pass) {
    case kFixedUpdatePass:
      return fixedUpdates_;
    case kUpdatePass:
      return updates_;
    case kLateUpdatePass:
      return lateUpdates_;
    case kGuiPass:
      return guis_;
    case kEveryPass:
      return frameComponents_;
  }
  assert(false && "A frame pass is one of the FramePass values.");
  return frameComponents_;
}

template <class F>
void Engine::ForEachLiveComponent(FramePass pass, F&& f) {
  const std::vector<Component*>& live = LiveComponents(pass);
  // Index loop over a copy-free snapshot: destroys are deferred, so every pointer stays valid,
  // and the list is not rebuilt until the next phase asks for it.
  // While nothing changed since the list was made every entry is live; after a change each
  // one is asked again.
  for (size_t i = 0; i < live.size(); ++i) {
    Component& c = *live[i];
    if (LiveSetVersion::current() == collectedVersion_ || c.isActiveAndEnabled()) f(c);
  }
}

void Engine::RunStarts() {
  // Once every live component has started, nothing is left to start until the live set
  // changes (a component added, enabled or shown bumps the version).
  if (LiveSetVersion::current() == startedVersion_) return;
  ForEachLiveComponent(kEveryPass, [&](Component& c) {
    if (c.started_) return;
    c.started_ = true;
    Guarded(c, "Start", [&] { c.Start(); });
  });
  // A Start that changed the live set may have left a component out: look again next frame.
  if (LiveSetVersion::current() == collectedVersion_) startedVersion_ = collectedVersion_;
}

void Engine::RunFixedSteps() {
  const double step = time_.fixedDeltaTime();
  time_.fixedAccumulator_ += time_.deltaTime_;
  while (time_.fixedAccumulator_ + kStepSlack >= step) {
    time_.fixedAccumulator_ -= step;
    time_.fixedTime_ += step;
    time_.inFixedStep_ = true;
    ForEachLiveComponent(kFixedUpdatePass, [&](Component& c) {
      Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
    });
    for (EngineSystem* system : systems_) system->FixedStep(step);
    time_.inFixedStep_ = false;
  }
}

void Engine::RunFrame(double realDeltaTime) {
  assert(realDeltaTime >= 0 && "Frame time cannot be negative.");
  if (!fatalError_.empty()) return;
  time_.frameCount_ += 1;
  time_.unscaledDeltaTime_ = realDeltaTime;
  time_.unscaledTime_ += realDeltaTime;
  time_.deltaTime_ = std::min(realDeltaTime, Time::kMaximumDeltaTime) * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  device_.AdvanceClock(realDeltaTime);

  RunStarts();
  RunFixedSteps();
  ForEachLiveComponent(kUpdatePass,
                       [&](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
  scheduler_.RunDelayedCalls();
  scheduler_.ResumeRoutines();
  ForEachLiveComponent(kLateUpdatePass,
                       [&](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
  // The immediate-mode GUI: a layout step only for the components that ask for one, so every
  // other OnGUI keeps its single call a frame; then the repaint step, whose draws are shown.
  Gui::BeginStep(GuiEventType::Layout);
  if (GuiLayoutStep::AnyAlive())
    ForEachLiveComponent(kGuiPass, [&](Component& c) {
      if (Gui::TakesLayoutStep(c)) Guarded(c, "OnGUI", [&] { c.OnGUI(); });
    });
  Gui::BeginStep(GuiEventType::Repaint);
  ForEachLiveComponent(kGuiPass, [&](Component& c) { Guarded(c, "OnGUI", [&] { c.OnGUI(); }); });
  Gui::EndPass();
  for (EngineSystem* system : systems_) system->Gui();
  for (EngineSystem* system : systems_) system->Render();
  EndFrame();
}

void Engine::EndFrame() {
  survivors_->FlushDestroys();
  active_->FlushDestroys();
  try {
    if (pendingImmediateLoad_ >= 0) {
      int index = std::exchange(pendingImmediateLoad_, -1);
      asyncLoad_.reset();
      SwitchTo(SceneLoader(*this, index, SceneFile(index)).BuildAll());
    } else if (asyncLoad_) {
      if (asyncLoad_->complete() && asyncLoad_->operation()->allowSceneActivation) {
        auto loader = std::move(asyncLoad_);
        loader->operation()->progress_ = 1.0f;
        loader->operation()->done_ = true;
        SwitchTo(loader->TakeScene());
      } else if (!asyncLoad_->complete()) {
        asyncLoad_->Step();
      }
    }
  } catch (const DataError& e) {
    asyncLoad_.reset();
    Fail(e.what());
  }
  // Every frame, not only after a change: while saving fails the store retries on its own clock.
  CommitPrefs();
}

void Engine::SwitchTo(std::unique_ptr<Scene> scene) {
  CommitPrefs();
  active_->Unload();
  active_ = std::move(scene);
  LiveSetVersion::Bump();
  active_->Activate();
  for (EngineSystem* system : systems_) system->OnSceneLoaded(*active_);
}

void Engine::CommitPrefs() { prefs_.Commit(); }

}  // namespace gb
