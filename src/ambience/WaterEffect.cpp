#include "ambience/WaterEffect.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace gb {

void WaterEffect::Start() { rend = gameObject().GetComponent<MeshRenderer>(); }

void WaterEffect::Update() {
  if (!rend) return;
  // Only the fraction matters to a repeating texture; keeping it small keeps it precise after
  // hours of play.
  double offset = time().time() * static_cast<double>(speed);
  rend->SetTextureOffset("_MainTex", {static_cast<float>(offset - std::floor(offset)), 0});
}

}  // namespace gb
