// Draws one of the code-made meshes (see MeshData::Named), or a model file when `model` names
// one (see ModelLibrary), at its object's transform with its material: colour ("_Color"), main
// texture by name with offset and tiling ("_MainTex"; see TextureLibrary), emission, and shadow
// flags. A colour with alpha below 1 makes the material see-through: it is blended, drawn after
// everything opaque, farthest first. A model's parts keep their own colours, except its "paint",
// which takes `color` (and `emission`, when it glows); its "taillight" glows brighter while
// `braking`.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class MeshRenderer : public Component {
 public:
  std::string mesh = "box";
  std::string model;                 ///< a model in data/models/; drawn instead of `mesh`
  Color color{0.8f, 0.8f, 0.8f, 1};  ///< "_Color"; multiplies the texture
  std::string texture;               ///< "_MainTex"; empty for the colour alone
  Vector2 textureOffset{0, 0};
  Vector2 textureScale{1, 1};  ///< repeats across the mesh
  Color emission{0, 0, 0, 1};  ///< light of its own, unaffected by the sun and fog-free at night
  float shine = 0;             ///< 0 matte to 1 glossy (a model's parts bring their own)
  bool braking = false;        ///< a model's tail lights at full strength
  bool castShadows = true;
  bool receiveShadows = true;

  bool transparent() const { return color.a < 1; }

  /// Material-style access by property name: "_Color" or "_EmissionColor"; false for others.
  bool SetColor(std::string_view property, Color value);
  /// "_MainTex" only.
  bool SetTexture(std::string_view property, const std::string& name);
  bool SetTextureOffset(std::string_view property, Vector2 offset);
  bool SetTextureScale(std::string_view property, Vector2 scale);

  /// Reports a texture or model name that leads nowhere, with or without a window.
  void Start() override;

  static void Bind(ClassBinder<MeshRenderer>& b) {
    b.field("mesh", &MeshRenderer::mesh);
    b.field("model", &MeshRenderer::model);
    b.field("shine", &MeshRenderer::shine);
    b.field("braking", &MeshRenderer::braking);
    b.field("color", &MeshRenderer::color);
    b.field("texture", &MeshRenderer::texture);
    b.field("textureOffset", &MeshRenderer::textureOffset);
    b.field("textureScale", &MeshRenderer::textureScale);
    b.field("emission", &MeshRenderer::emission);
    b.field("castShadows", &MeshRenderer::castShadows);
    b.field("receiveShadows", &MeshRenderer::receiveShadows);
  }
};

}  // namespace gb
