/*
 * Dresses a parking scene once at start: the level number picks one of three groups, and the group
 * indexes the tints, ground textures, sky colours and effects. Lists may be shorter than three,
 * since each lookup checks its index first. Brake lights are separate from this and are switched
 * on demand.
 */
#include "ambience/TextureHandler.h"

#include <algorithm>

#include "core/DeviceQuality.h"
#include "core/ModeControllers.h"
#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "services/AdsManager.h"
#include "services/VoiceDialogs.h"

namespace gb {

void TextureHandler::Awake() { instance = this; }

ModeController* TextureHandler::ParkingLevel() {
  const ModeControllers* modes = engine().services().Find<ModeControllers>();
  return modes ? modes->Find(keys::kModeParking) : nullptr;
}

void TextureHandler::Start() {
  ModeController* parking = ParkingLevel();
  if (!parking) return;
  int level = parking->Level();
  if (level < 1 || level > parking->LevelCount()) return;
  // Groups change every three levels and then repeat: levels 1 to 3 give 0, 4 to 6 give 1, 7 to 9
  // give 2, and level 10 gives (9 / 3) % 3 = 0 again.
  int group = ((level - 1) / 3) % 3;
  LevelGround ground = parking->Ground();
  if (ground.renderer && ground.groupTints &&
      static_cast<size_t>(group) < ground.groupTints->size())
    ground.renderer->color = (*ground.groupTints)[static_cast<size_t>(group)];
  ApplyGroundAndSky(ground.renderer, static_cast<size_t>(group));
  // Without an AdsManager the device quality is unknown here, so the effects stay off as on a Low
  // device.
  bool optional = AdsManager::Instance && AdsManager::Instance->Quality != DeviceQuality::Low;
  if (!optional) return;
  auto show = [this](size_t index) {
    if (index < Particles.size() && Particles[index]) Particles[index]->SetActive(true);
  };
  if (group == 0) {
    show(0);
    if (HeadLight) HeadLight->SetActive(true);
    // Group 0 comes back at level 10, so the level itself is tested to keep the cue to the first
    // three.
    if (level <= 3)
      if (VoiceDialogs* voice = VoiceDialogs::Instance.get())
        voice->PlayVoiceDialog(kFirstLevelsCue);
  } else if (group == 1) {
    for (size_t index : {1, 3, 4, 5}) show(index);
  } else {
    show(2);
  }
}

void TextureHandler::ApplyGroundAndSky(MeshRenderer* ground, size_t group) {
  if (ground && group < groundTextures.size()) {
    ground->SetTexture("_MainTex", groundTextures[group]);
    // The ground's colour tints the texture, so one texture per surface serves every shade.
    Vector3 size = ground->transform().lossyScale();
    // The floor of 0.1 keeps a zero or negative setting from reaching the division. A ground
    // scaled to 40 by 20 with 4 metre tiles repeats its texture 10 by 5 times.
    float tile = std::max(groundTileMetres, 0.1f);
    ground->SetTextureScale("_MainTex", {size.x / tile, size.z / tile});
  }
  // Every eye of the course (the driving camera and the showcase ones) sees the same sky.
  if (group < skyHorizons.size())
    for (auto& object : engine().activeScene().objects())
      if (auto* eye = object->GetComponent<Camera>(); eye && eye->targetTexture.empty())
        eye->backgroundColor = skyHorizons[group];
}

void TextureHandler::SetBrakeLights(bool on) {
  for (size_t k = 0; k < 2 && k < BrakeLights.size(); ++k)
    if (BrakeLights[k]) {
      // A flare already in the wanted state is left alone, but the body model's flag is still
      // written on every call.
      if (BrakeLights[k]->activeSelf() != on) BrakeLights[k]->SetActive(on);
      // The body model's own tail lights brighten with the flares.
      if (Transform* vehicle = BrakeLights[k]->transform().parent())
        if (Transform* body = vehicle->Find("BodyLook"))
          if (auto* look = body->gameObject().GetComponent<MeshRenderer>()) look->braking = on;
    }
}

}  // namespace gb
