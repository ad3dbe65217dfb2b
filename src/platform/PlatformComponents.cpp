/*
 * Enters the platform's component classes in the registry it is given, each under a text name
 * spelled like its C++ class. It keeps no state and creates no components. The parking components
 * are not among them.
 */
#include "platform/PlatformComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/TimelineDirector.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/engine/Bindings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectAttacher.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/PanelIntro.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/AiVehicleController.h"
#include "platform/vehicle/DashboardButton.h"
#include "platform/vehicle/DashboardDisplay.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/PedalButton.h"
#include "platform/vehicle/SetControlScheme.h"
#include "platform/vehicle/Skidmark.h"
#include "platform/vehicle/SpeedReadout.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"
#include "platform/vehicle/WheelPose.h"

namespace gb {

// The registry is changed in place. A new platform component needs its header included above and a
// line here. The compiler checks the class in the angle brackets but not the string, so a misspelt
// name still builds.
void RegisterPlatformComponents(BindingRegistry& registry) {
  registry.Add<Text>("Text");
  registry.Add<Slider>("Slider");
  registry.Add<Button>("Button");
  registry.Add<EventSystem>("EventSystem");
  registry.Add<EventTrigger>("EventTrigger");
  registry.Add<Rigidbody>("Rigidbody");
  // The concrete shapes are listed one by one; the Collider type that the trigger callbacks take
  // has no entry of its own.
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<SphereCollider>("SphereCollider");
  registry.Add<CapsuleCollider>("CapsuleCollider");
  registry.Add<MeshCollider>("MeshCollider");
  registry.Add<TerrainCollider>("TerrainCollider");
  // Listed with the physics shapes, though its header is under platform/vehicle.
  registry.Add<WheelCollider>("WheelCollider");
  registry.Add<VehicleController>("VehicleController");
  registry.Add<PedalButton>("PedalButton");
  registry.Add<VehicleCamera>("VehicleCamera");
  registry.Add<DashboardButton>("DashboardButton");
  // A UI class by its header, despite the vehicle entries around it; the grouping here is loose.
  registry.Add<KeyShortcut>("KeyShortcut");
  registry.Add<SetControlScheme>("SetControlScheme");
  registry.Add<SpeedReadout>("SpeedReadout");
  registry.Add<SteeringWheel>("SteeringWheel");
  registry.Add<AiVehicleController>("AiVehicleController");
  registry.Add<DashboardInputs>("DashboardInputs");
  registry.Add<DashboardDisplay>("DashboardDisplay");
  registry.Add<Canvas>("Canvas");
  // RectTransform has an entry here, while the plain Transform has none.
  registry.Add<RectTransform>("RectTransform");
  registry.Add<SafeArea>("SafeArea");
  registry.Add<PanelIntro>("PanelIntro");
  registry.Add<Image>("Image");
  registry.Add<Toggle>("Toggle");
  registry.Add<ScrollRect>("ScrollRect");
  registry.Add<Scrollbar>("Scrollbar");
  registry.Add<InputField>("InputField");
  registry.Add<Camera>("Camera");
  registry.Add<Light>("Light");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<StaticBatch>("StaticBatch");
  registry.Add<RawImage>("RawImage");
  registry.Add<AudioSource>("AudioSource");
  registry.Add<AudioListener>("AudioListener");
  registry.Add<EngineSound>("EngineSound");
  // A separate class from the parking code's PropAnimator, which this list does not hold.
  registry.Add<Animator>("Animator");
  registry.Add<TimelineDirector>("TimelineDirector");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<TrailRenderer>("TrailRenderer");
  registry.Add<LensFlare>("LensFlare");
  registry.Add<EffectAttacher>("EffectAttacher");
  // This and WheelPose are vehicle classes too, apart from the main run of them further up.
  registry.Add<Skidmark>("Skidmark");
  registry.Add<WheelPose>("WheelPose");
}

}  // namespace gb
