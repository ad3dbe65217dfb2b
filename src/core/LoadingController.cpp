#include "core/LoadingController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/FloatText.h"
#include "platform/engine/Log.h"

namespace gb {
namespace {

// Scene loads report 0.9 once the scene is built; the rest is the switch itself.
constexpr float kBuiltProgress = 0.9f;

Routine Finished() { co_return; }

}  // namespace

float LoadingBarValue(float reportedProgress) {
  return std::clamp(reportedProgress / kBuiltProgress, 0.0f, 1.0f);
}

std::string LoadingText(float barValue) { return FloatText(barValue * 100.0f) + "%"; }

Routine LoadingRoutine(std::shared_ptr<AsyncOperation> operation, Ref<Slider> bar, Ref<Text> text) {
  while (!operation->isDone()) {
    float p = LoadingBarValue(operation->progress());
    if (bar) bar->setValue(p);
    if (text) text->text = LoadingText(p);
    co_await NextFrame{};
  }
}

bool LoadingController::SceneExists(int sceneIndex) {
  if (sceneIndex >= 0 && sceneIndex < engine().sceneCountInBuild()) return true;
  // Scene data can bind any number. A load of nothing would hold the loading panel at 0% for good;
  // the player keeps the panel they are on and can carry on from it.
  log::error(gameObject().name + ": there is no scene " + std::to_string(sceneIndex) +
             " to load (data/scenes/build.json lists " +
             std::to_string(engine().sceneCountInBuild()) + "); staying on the current panel");
  return false;
}

void LoadingController::LoadScene(int SceneIndex) {
  if (!SceneExists(SceneIndex)) return;
  StartCoroutine(LoadAsync(SceneIndex));
  ShowOnlyPanel(loadingPanelSlot_);
}

Routine LoadingController::LoadAsync(int sceneIndex) {
  if (!SceneExists(sceneIndex)) return Finished();
  return LoadingRoutine(engine().LoadSceneAsync(sceneIndex), LoadingBar, ProgressText);
}

void LoadingController::ShowOnlyPanel(int index) {
  for (auto& panel : Refrence)
    if (panel) panel->SetActive(false);
  if (index >= 0 && index < static_cast<int>(Refrence.size()) &&
      Refrence[static_cast<size_t>(index)])
    Refrence[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace gb
