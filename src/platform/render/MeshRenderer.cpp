/*
 * Sets material fields by property name and checks asset names against their libraries. A setter
 * returns false for a property it does not handle and then changes nothing. Textures are checked
 * both in SetTexture and in Start, so a name written straight to the field before Start is checked
 * too.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshData.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/TextureLibrary.h"

namespace gb {

bool MeshRenderer::SetColor(std::string_view property, Color value) {
  if (property == "_Color")
    color = value;
  else if (property == "_EmissionColor")
    emission = value;
  else
    return false;
  return true;
}

bool MeshRenderer::SetTexture(std::string_view property, const std::string& name) {
  if (property != "_MainTex") return false;
  texture = name;
  // No result is consulted here: the name stays set whatever Check finds.
  TextureLibrary::Of(engine()).Check(name, "MeshRenderer on " + gameObject().name);
  return true;
}

bool MeshRenderer::SetTextureOffset(std::string_view property, Vector2 offset) {
  if (property != "_MainTex") return false;
  textureOffset = offset;
  return true;
}

bool MeshRenderer::SetTextureScale(std::string_view property, Vector2 scale) {
  if (property != "_MainTex") return false;
  textureScale = scale;
  return true;
}

void MeshRenderer::Start() {
  // A model takes precedence, so mesh is not checked when both are set.
  if (!model.empty())
    ModelLibrary::Of(engine()).Get(model);  // reads it now, so a bad file is reported headless
  else if (!MeshData::IsKnownName(mesh))
    log::error("MeshRenderer on " + gameObject().name + ": no mesh named '" + mesh +
               "'; drawing a box instead");
  TextureLibrary::Of(engine()).Check(texture, "MeshRenderer on " + gameObject().name);
}

}  // namespace gb
