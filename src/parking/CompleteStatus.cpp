#include "parking/CompleteStatus.h"

#include "core/ModeControllers.h"
#include "core/PrefKeys.h"
#include "parking/GameManager.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {

void CompleteStatus::Start() {
  if (ColorMesh && !_Colors.empty()) ColorMesh->color = _Colors[0];
  if (_light) _light->SetActive(false);
}

void CompleteStatus::OnTriggerEnter(Collider& other) {
  GameObject& entering = other.gameObject();
  if (!entering.CompareTag("Player")) return;
  reached = true;
  if (_arrow) _arrow->SetActive(false);
  // No prop reacts to that object as the player any more, and this bay cannot fire twice.
  entering.tag = "Untagged";
  StartCoroutine(CompleteCall());
  if (auto* box = gameObject().GetComponent<BoxCollider>()) box->setEnabled(false);

  GameObject* vehicle = nullptr;
  if (ModeController* mode = NamedMode()) {
    vehicle = mode->DrivenVehicle();
    if (vehicle)
      if (auto* body = vehicle->GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        // The vehicle stops in the bay: a body let go again by the next physics step must not
        // roll on with the speed it arrived at.
        body->setVelocity({});
        body->setAngularVelocity({});
      }
  }
  if (vehicle)
    if (auto* controller = vehicle->GetComponent<VehicleController>())
      controller->canControl = false;
  if (GameObject* audio = scene().Find("All Audio Sources")) audio->SetActive(false);
}

ModeController* CompleteStatus::NamedMode() {
  // A finish zone serves the parking and offroad levels, whichever the stored mode names. When the
  // scene has no controller of that mode (the mode absent, or naming another), the level the scene
  // does run is the one the player finished.
  const ModeControllers* modes = engine().services().Find<ModeControllers>();
  if (!modes) return nullptr;
  const std::string mode = engine().prefs().GetString(keys::Mode);
  if (mode == keys::kModeParking || mode == keys::kModeOffRoad)
    if (ModeController* named = modes->Find(mode)) return named;
  if (ModeController* parking = modes->Find(keys::kModeParking)) return parking;
  return modes->Find(keys::kModeOffRoad);
}

Routine CompleteStatus::CompleteCall() {
  if (_light) _light->SetActive(true);
  if (ColorMesh && _Colors.size() > 1) ColorMesh->color = _Colors[1];
  if (engine().device().SystemMemoryMB() > kConfettiMemoryMB) StartCoroutine(CompleteParticles());
  co_await WaitForSecondsRealtime{1.0};
  if (GameManager* gm = GameManager::Instance()) gm->PlayVoice(GameManager::kBayCue);
  co_await WaitForSecondsRealtime{0.5};
  if (ModeController* mode = NamedMode()) mode->Complete();
}

Routine CompleteStatus::CompleteParticles() {
  if (_light) _light->SetActive(true);
  for (auto& p : ConfetiParticles)
    if (p) p->SetActive(true);
  co_await WaitForSecondsRealtime{1.0};
  for (auto& p : ConfetiParticles)
    if (p) p->SetActive(false);
}

}  // namespace gb
