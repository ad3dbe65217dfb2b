#include "parking/MirrorView.h"

#include "parking/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/RawImage.h"

namespace gb {
namespace {

GameObject* Vehicle(Engine& engine) {
  if (GameManager* gm = GameManager::Instance())
    if (GameObject* driven = gm->DrivenVehicle()) return driven;
  return engine.activeScene().FindWithTag("Player");
}

}  // namespace

std::string MirrorView::textureName() const {
  return "Mirror/" + (view ? view->name : gameObject().name);
}

void MirrorView::Open() {
  if (view) view->SetActive(true);
  if (button) button->SetActive(false);
  AimEye();
}

void MirrorView::Close() {
  if (view) view->SetActive(false);
  if (button) button->SetActive(true);
  // A closed mirror costs nothing: its camera stops drawing.
  if (eye_) eye_->SetActive(false);
}

void MirrorView::AimEye() {
  GameObject* vehicle = Vehicle(engine());
  if (!view || !vehicle) return;  // no vehicle yet: the view shows its plain picture
  std::string name = textureName();
  if (!eye_ || eye_->transform().parent() != &vehicle->transform()) {
    if (eye_) engine().Destroy(*eye_);
    GameObject& eye = vehicle->scene().CreateObject(name + "Eye", &vehicle->transform());
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 50;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 200;
    camera.targetTexture = name;
    camera.targetWidth = textureWidth;
    camera.targetHeight = textureHeight;
    TextureLibrary::Of(engine()).DeclareRenderTexture(name, textureWidth, textureHeight);
    // Side mirrors sit by the front doors looking back and a little out; the top view looks
    // straight down on the vehicle.
    const std::string& which = view->name;
    bool right = which.find("Right") != std::string::npos,
         left = which.find("Left") != std::string::npos;
    if (right || left) {
      float side = right ? 1.0f : -1.0f;
      eye.transform().localPosition = {side * 1.25f, 1.3f, 0.8f};
      eye.transform().localRotation = Quaternion::Euler(6, 180 - side * 20, 0);
    } else {
      eye.transform().localPosition = {0, 11, -1};
      eye.transform().localRotation = Quaternion::Euler(90, 0, 0);
      camera.fieldOfView = 60;
    }
    eye_ = &eye;
  }
  eye_->SetActive(true);
  // The mirror sees the course's sky, whichever level group set it.
  if (auto* camera = eye_->GetComponent<Camera>())
    for (auto& object : engine().activeScene().objects())
      if (auto* screen = object->GetComponent<Camera>();
          screen && screen->targetTexture.empty() && object->activeInHierarchy()) {
        camera->backgroundColor = screen->backgroundColor;
        camera->skyTopColor = screen->skyTopColor;
        break;
      }
  RawImage* picture = view->GetComponent<RawImage>();
  if (!picture) picture = &view->AddComponent<RawImage>();
  picture->texture = name;
  // A mirror shows the scene the other way round; the top view is a camera, not a mirror.
  bool mirrored = view->name.find("Top") == std::string::npos;
  picture->uvMin = {mirrored ? 1.0f : 0.0f, 0};
  picture->uvMax = {mirrored ? 0.0f : 1.0f, 1};
}

}  // namespace gb
