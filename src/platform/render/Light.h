// A light. The sun is directional, shining along its object's forward axis, with the ambient
// light of the sky and an optional shadow map; point lights (the bay lamp) shine all round
// within `range`; spot lights (head lights) shine a cone of `spotAngle` degrees along forward.
// Local lights fade to nothing at their range, so a handful nearest the camera are enough.
#pragma once

#include <array>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightType> {
  static constexpr std::array names{"Directional", "Point", "Spot"};
};
template <>
struct EnumNames<LightShadows> {
  static constexpr std::array names{"None", "Hard", "Soft"};
};

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  float range = 10;                            ///< metres; point and spot lights
  float spotAngle = 40;                        ///< full cone angle in degrees; spot lights
  Color ambientColor{0.35f, 0.38f, 0.45f, 1};  ///< what the shaded sides still get from the sky
  /// The sun's shadows; the quality preset decides whether there is a shadow map at all, and
  /// Soft falls back to Hard where the preset keeps shadows cheap.
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.6f;  ///< 1 leaves only the ambient light in the shadow

  static void Bind(ClassBinder<Light>& b) {
    // Scene data names a component's class with "type", so the light's kind goes by another key.
    b.field("lightType", &Light::type);
    b.field("color", &Light::color);
    b.field("intensity", &Light::intensity);
    b.field("range", &Light::range);
    b.field("spotAngle", &Light::spotAngle);
    b.field("ambientColor", &Light::ambientColor);
    b.field("shadows", &Light::shadows);
    b.field("shadowStrength", &Light::shadowStrength);
  }
};

}  // namespace gb
