#include "core/SplashManager.h"

#include <exception>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace gb {

void SplashManager::Start() {
  // The version line is decoration: without a label the splash still moves on to the menu.
  try {
    if (!versioncode_text) throw std::runtime_error("no version label is assigned");
    versioncode_text->text = "Version " + engine().device().AppVersion();
  } catch (const std::exception& e) {
    log::warning(std::string("splash: version line skipped: ") + e.what());
  }
  init();
}

void SplashManager::init() {
  // The menu builds while the splash shows, so it is ready the moment the splash time is up.
  menuLoad_ = engine().LoadSceneAsync(kMenuScene);
  menuLoad_->allowSceneActivation = false;
  Invoke("ShowNextLevel", loadingTime);
}

void SplashManager::ShowNextLevel() {
  if (!menuLoad_) menuLoad_ = engine().LoadSceneAsync(kMenuScene);
  menuLoad_->allowSceneActivation = true;
}

}  // namespace gb
