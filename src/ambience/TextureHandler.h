// The per-level look of the parking courses: the ground of the level's group, and on devices
// better than Low the group's particle effects and the head light. It also holds the parking
// vehicle's brake-light flares, which the parking controller switches.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class TextureHandler : public Component {
 public:
  static constexpr int kFirstLevelsCue = 7;
  static inline Ref<TextureHandler> instance;

  std::vector<Ref<GameObject>> Particles;
  /// The flares (their objects); entries 0 and 1 are the vehicle's two brake lights.
  std::vector<Ref<GameObject>> BrakeLights;
  Ref<GameObject> HeadLight;

  void Awake() override;
  void Start() override;
  /// Switches brake-light flares 0 and 1 on or off.
  void SetBrakeLights(bool on);

  static void Bind(ClassBinder<TextureHandler>& b) {
    b.field("Particles", &TextureHandler::Particles);
    b.field("BrakeLights", &TextureHandler::BrakeLights);
    b.field("HeadLight", &TextureHandler::HeadLight);
  }
};

}  // namespace gb
