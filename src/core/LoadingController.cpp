#include "core/LoadingController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/FloatText.h"

namespace gb {
namespace {

// Scene loads report 0.9 once the scene is built; the rest is the switch itself.
constexpr float kBuiltProgress = 0.9f;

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

void LoadingController::LoadScene(int SceneIndex) {
  StartCoroutine(LoadAsync(SceneIndex));
  ShowOnlyPanel(loadingPanelSlot_);
}

Routine LoadingController::LoadAsync(int sceneIndex) {
  return LoadingRoutine(engine().LoadSceneAsync(sceneIndex), LoadingBar, ProgressText);
}

void LoadingController::ShowOnlyPanel(int index) {
  for (auto& panel : Refrence)
    if (panel) panel->SetActive(false);
  if (index >= 0 && index < static_cast<int>(Refrence.size()) && Refrence[static_cast<size_t>(index)])
    Refrence[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace gb
