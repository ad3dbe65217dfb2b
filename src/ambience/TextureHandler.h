// The per-level look of the parking courses: the ground texture and the sky's horizon of the
// level's group (asphalt, grass, dirt), and on devices better than Low the group's particle
// effects and the head light. It also holds the parking
// vehicle's brake-light flares, which the parking controller switches.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class MeshRenderer;
class ModeController;

class TextureHandler : public Component {
 public:
  static constexpr int kFirstLevelsCue = 7;
  static inline Ref<TextureHandler> instance;

  std::vector<Ref<GameObject>> Particles;
  /// The flares (their objects); entries 0 and 1 are the vehicle's two brake lights.
  std::vector<Ref<GameObject>> BrakeLights;
  Ref<GameObject> HeadLight;
  /// Per level group, the texture laid on the parking ground (the GameManager's GroundMat).
  std::vector<std::string> groundTextures{"asphalt", "grass", "dirt"};
  float groundTileMetres = 4;  ///< how far the ground texture reaches before it repeats
  /// Per level group, the sky at the horizon (and the fog); the top is the GameManager's.
  std::vector<Color> skyHorizons;

  void Awake() override;
  void Start() override;
  /// Switches brake-light flares 0 and 1 on or off.
  void SetBrakeLights(bool on);

  static void Bind(ClassBinder<TextureHandler>& b) {
    b.field("Particles", &TextureHandler::Particles);
    b.field("BrakeLights", &TextureHandler::BrakeLights);
    b.field("HeadLight", &TextureHandler::HeadLight);
    b.field("groundTextures", &TextureHandler::groundTextures);
    b.field("groundTileMetres", &TextureHandler::groundTileMetres);
    b.field("skyHorizons", &TextureHandler::skyHorizons);
  }

 private:
  /// The parking level controller, or null outside the parking scene.
  ModeController* ParkingLevel();
  void ApplyGroundAndSky(MeshRenderer* ground, size_t group);
};

}  // namespace gb
