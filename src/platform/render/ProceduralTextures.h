// The textures made in code at start-up, so the courses need no image files: the three grounds
// ("asphalt", "grass", "dirt"), rippled "water", the road paint ("roadMarking"), the parking bay
// ("bayMarking", a white outline on asphalt), the hit warning ("warningSign", an amber triangle
// with a dark rim and "!" on a see-through ground), plain "white", the white shapes of the round
// buttons
// ("round", a disc) and the pedals ("pedal", a square with well rounded corners) on a
// transparent ground, drawn alike by the sprite painter, and the magenta and black "placeholder"
// that stands in for an image that could not be read. The grounds and the paint are light detail
// maps: the material's colour gives them their hue, so one grass texture serves every green.
#pragma once

#include <string_view>

#include "platform/render/TextureData.h"

namespace gb {

class ProceduralTextures {
 public:
  /// The texture called `name`; an empty one when no texture of that name is made in code.
  static TextureData Make(std::string_view name);
  static bool IsKnownName(std::string_view name);

  static TextureData Asphalt();
  static TextureData Grass();
  static TextureData Dirt();
  static TextureData Water();
  static TextureData RoadMarking();
  static TextureData BayMarking();
  static TextureData WarningSign();
  static TextureData White();
  static TextureData Round();
  static TextureData Pedal();
  /// How far the corners of "pedal" are rounded, as a share of its side.
  static constexpr float kPedalRounding = 0.25f;
  static TextureData Placeholder();
  static TextureData ContactShadow();
};

}  // namespace gb
