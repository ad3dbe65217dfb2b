#include "ambience/TextureHandler.h"

#include "core/DeviceQuality.h"
#include "parking/GameManager.h"
#include "services/AdsManager.h"

namespace gb {

void TextureHandler::Awake() { instance = this; }

void TextureHandler::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  int level = gm->CurrentLevel;
  if (level < 1 || level > GameManager::kLevelCount) return;
  int group = ((level - 1) / 3) % 3;
  if (gm->GroundMat && static_cast<size_t>(group) < gm->GroundTextures.size())
    gm->GroundMat->color = gm->GroundTextures[static_cast<size_t>(group)];
  bool optional = AdsManager::Instance && AdsManager::Instance->Quality != DeviceQuality::Low;
  if (!optional) return;
  auto show = [this](size_t index) {
    if (index < Particles.size() && Particles[index]) Particles[index]->SetActive(true);
  };
  if (group == 0) {
    show(0);
    if (HeadLight) HeadLight->SetActive(true);
    if (level <= 3) gm->PlayVoice(kFirstLevelsCue);
  } else if (group == 1) {
    for (size_t index : {1, 3, 4, 5}) show(index);
  } else {
    show(2);
  }
}

void TextureHandler::SetBrakeLights(bool on) {
  for (size_t k = 0; k < 2 && k < BrakeLights.size(); ++k)
    if (BrakeLights[k] && BrakeLights[k]->activeSelf() != on) BrakeLights[k]->SetActive(on);
}

}  // namespace gb
